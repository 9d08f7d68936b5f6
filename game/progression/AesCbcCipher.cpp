/*
 * Encrypts and decrypts whole strings with AES-CBC, through mbedTLS or OpenSSL as the build
 * chooses. Both directions go through one Run, told apart by a flag, and each call starts from the
 * stored key and vector, so no chaining state passes between calls. A key that is not 16, 24 or 32
 * bytes long, or a failing library call, gives nullopt, not partial output.
 */
#include "game/progression/AesCbcCipher.h"

#if TOPDOWN_CRYPTO_MBEDTLS
#include <mbedtls/aes.h>
#else
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <memory>

namespace game {

std::optional<std::string> AesCbcCipher::Encrypt(const std::string& plain) const { return Run(plain, true); }
std::optional<std::string> AesCbcCipher::Decrypt(const std::string& cipher) const { return Run(cipher, false); }

#if TOPDOWN_CRYPTO_MBEDTLS
// The web build's crypto library: the same cipher, PKCS#7 padding by hand.
std::optional<std::string> AesCbcCipher::Run(const std::string& input, bool encrypt) const {
    constexpr size_t kBlock = 16;
    const size_t keyBytes = m_keys.key().size();
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) return std::nullopt;
    std::string data = input;
    if (encrypt) {
        // The pad is 1 to 16 bytes, never 0: 20 bytes of input get 12 more, and 16 bytes get a
        // whole extra block, so decryption can count on a pad being there.
        const size_t pad = kBlock - data.size() % kBlock;
        data.append(pad, static_cast<char>(pad));
    } else if (data.empty() || data.size() % kBlock != 0) {
        return std::nullopt;
    }
    mbedtls_aes_context ctx;
    mbedtls_aes_init(&ctx);
    const auto* key = reinterpret_cast<const unsigned char*>(m_keys.key().data());
    const unsigned bits = static_cast<unsigned>(keyBytes * 8);
    int rc = encrypt ? mbedtls_aes_setkey_enc(&ctx, key, bits) : mbedtls_aes_setkey_dec(&ctx, key, bits);
    unsigned char iv[kBlock];
    // mbedTLS overwrites the vector with the running chain block, so it works on a copy and m_keys
    // stays fit for the next call.
    std::copy_n(reinterpret_cast<const unsigned char*>(m_keys.iv().data()), kBlock, iv);
    std::string out(data.size(), '\0');
    if (rc == 0)
        rc = mbedtls_aes_crypt_cbc(&ctx, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, data.size(), iv,
                                   reinterpret_cast<const unsigned char*>(data.data()),
                                   reinterpret_cast<unsigned char*>(out.data()));
    // Released before the result is tested, so failure and success both free the context.
    mbedtls_aes_free(&ctx);
    if (rc != 0) return std::nullopt;
    if (!encrypt) {
        // The last byte tells the pad length: a 16-byte block ending in twelve bytes of value 12
        // leaves 4 bytes of text. Empty input was refused above, so back() has a byte to read.
        const size_t pad = static_cast<unsigned char>(out.back());
        if (pad == 0 || pad > kBlock) return std::nullopt;
        for (size_t i = out.size() - pad; i < out.size(); ++i)
            if (static_cast<unsigned char>(out[i]) != pad) return std::nullopt;
        out.resize(out.size() - pad);
    }
    return out;
}
#else
std::optional<std::string> AesCbcCipher::Run(const std::string& input, bool encrypt) const {
    const EVP_CIPHER* cipher = nullptr;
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
    const auto* iv = reinterpret_cast<const unsigned char*>(m_keys.iv().data());
    // PKCS#7 padding is EVP's default for block ciphers.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1) return std::nullopt;
    // One block of headroom, because padding can lengthen the text by up to 16 bytes: 16 bytes
    // encrypt to 32.
    std::string out(input.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)), '\0');
    int written = 0, finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the padded last block when encrypting and checks the padding when decrypting, so its
    // output must follow the bytes already written.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &finalWritten) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}

#endif

}  // namespace game
