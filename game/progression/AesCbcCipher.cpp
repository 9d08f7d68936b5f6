/*
 * Encrypts and decrypts strings with AES in CBC mode through OpenSSL, both directions sharing Run
 * and returning nullopt on failure.
 */
#include "game/progression/AesCbcCipher.h"

#include <openssl/evp.h>

#include <memory>

namespace game {

std::optional<std::string> AesCbcCipher::Encrypt(const std::string& plain) const { return Run(plain, true); }
std::optional<std::string> AesCbcCipher::Decrypt(const std::string& cipher) const { return Run(cipher, false); }

std::optional<std::string> AesCbcCipher::Run(const std::string& input, bool encrypt) const {
    const EVP_CIPHER* cipher = nullptr;
    // The key length in bytes picks the AES variant; any other length fails before OpenSSL is
    // called.
    switch (m_keys.key().size()) {
        case 16:
            cipher = EVP_aes_128_cbc();
            break;
        case 24:
            cipher = EVP_aes_192_cbc();
            break;
        case 32:
            cipher = EVP_aes_256_cbc();
            break;
        default:
            return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* key = reinterpret_cast<const unsigned char*>(m_keys.key().data());
    // CBC reads a full 16-byte block from iv, whatever the key length.
    const auto* iv = reinterpret_cast<const unsigned char*>(m_keys.iv().data());
    // PKCS#7 padding is EVP's default for block ciphers.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes of input encrypt to 32,
    // within the 36 reserved.
    std::string out(input.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)), '\0');
    int written = 0, finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the last block behind what Update produced. When decrypting, it fails on an
    // incomplete block or bad padding.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &finalWritten) != 1)
        return std::nullopt;
    // Cuts the unused tail, so decrypting those 32 bytes gives 20 again.
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}

}  // namespace game
