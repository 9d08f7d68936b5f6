/*
 * Converts between raw bytes and padded Base64 with the crypto library of the build. Decode checks
 * the length, the alphabet and the place of the padding itself before it calls the library, and
 * the padding it counts there later trims the OpenSSL result. Empty input gives empty output both
 * ways.
 */
#include "game/progression/Base64.h"

#if TOPDOWN_CRYPTO_MBEDTLS
#include <mbedtls/base64.h>
#else
#include <openssl/evp.h>
#endif

#include <vector>

namespace game {

std::string Base64::Encode(const std::string& bytes) {
    if (bytes.empty()) return {};
    // Four characters for every three bytes begun, plus one for the terminating zero the library
    // writes: 4 bytes need 8 + 1 = 9.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
#if TOPDOWN_CRYPTO_MBEDTLS
    size_t n = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
#else
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
#endif
    // The count leaves out the terminating zero, so this cuts it off.
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Once a '=' was seen, only another '=' may follow, so "TQ==" passes and "TQ=A" is refused.
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool alphabet =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding only at the very end, at most two.
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (!alphabet || padding > 0) {
            return std::nullopt;
        }
    }
    std::string out(3 * (text.size() / 4), '\0');
#if TOPDOWN_CRYPTO_MBEDTLS
    size_t n = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return std::nullopt;
    out.resize(n);  // the padding is not counted here
    (void)padding;
    return out;
#else
    // For "TQ==" this returns 3 bytes; less the 2 padding characters, the single byte "M" is left.
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);  // EVP_DecodeBlock counts the padding as zero bytes
    return out;
#endif
}

}  // namespace game
