#pragma once
#include <optional>
#include <string>

#include "game/progression/StorageKeys.h"

namespace game {

// AES in CBC mode with PKCS#7 padding (OpenSSL EVP); the key length picks
// AES-128, -192 or -256.
class AesCbcCipher {
public:
    explicit AesCbcCipher(StorageKeys keys) : m_keys(std::move(keys)) {}

    std::optional<std::string> Encrypt(const std::string& plain) const;
    // None for a wrong key or vector, a damaged or cut text, bad padding.
    std::optional<std::string> Decrypt(const std::string& cipher) const;

private:
    std::optional<std::string> Run(const std::string& input, bool encrypt) const;
    StorageKeys m_keys;
};

}  // namespace game
