/*
 * Masks strings by exclusive-or with a repeating key and carries the result as Base64. Encode and
 * Decode use the key of this run, Encrypt and Decrypt the caller's; all four share Scramble, which
 * undoes itself when applied twice with the same key.
 */
#include "game/progression/B64X.h"

#if !TOPDOWN_CRYPTO_MBEDTLS
#include <openssl/rand.h>
#endif

#include <random>
#include <stdexcept>

#include "game/progression/Base64.h"

namespace game {

const std::array<uint8_t, 16>& B64X::Key() {
    // A static local is filled once, even if several threads make the first call, so the key stays
    // the same for the whole run.
    static const std::array<uint8_t, 16> key = [] {
        std::array<uint8_t, 16> k{};
#if TOPDOWN_CRYPTO_MBEDTLS
        // The browser's std::random_device is its cryptographic generator.
        const bool strong = false;
#else
        const bool strong = RAND_bytes(k.data(), static_cast<int>(k.size())) == 1;
#endif
        // Also the fallback when RAND_bytes fails; each byte takes its own draw.
        if (!strong) {
            std::random_device device;
            for (auto& b : k) b = static_cast<uint8_t>(device());
        }
        return k;
    }();
    return key;
}

void B64X::Scramble(std::string& data, const uint8_t* key, size_t keyLength) {
    // A zero length would make the modulo below divide by zero.
    if (keyLength == 0) throw std::invalid_argument("B64X needs a key of at least one byte");
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ key[i % keyLength]);
}

std::string B64X::Encode(const std::string& value) {
    std::string data = value;
    Scramble(data, Key().data(), Key().size());
    return Base64::Encode(data);
}

std::string B64X::Decode(const std::string& value) {
    // The Base64 layer comes off first, since the mask was laid on the raw bytes.
    std::optional<std::string> data = Base64::Decode(value);
    if (!data) throw std::invalid_argument("B64X: the value is not Base64 text");
    Scramble(*data, Key().data(), Key().size());
    return *data;
}

std::string B64X::Encrypt(const std::string& value, const std::string& key) {
    std::string data = value;
    Scramble(data, reinterpret_cast<const uint8_t*>(key.data()), key.size());
    return Base64::Encode(data);
}

std::string B64X::Decrypt(const std::string& value, const std::string& key) {
    std::optional<std::string> data = Base64::Decode(value);
    if (!data) throw std::invalid_argument("B64X: the value is not Base64 text");
    Scramble(*data, reinterpret_cast<const uint8_t*>(key.data()), key.size());
    return *data;
}

}  // namespace game
