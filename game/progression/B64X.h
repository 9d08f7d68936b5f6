#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

// Keeps values scrambled in memory: the UTF-8 bytes are combined by
// exclusive-or with a key (byte i with key byte i mod key length) and shown
// as Base64. Key is 16 random bytes drawn at first use, so a value encoded
// with it can only be decoded in the same run; it is never stored.
// This hides values from a casual memory search; it is not encryption.
class B64X {
public:
    B64X() = delete;
    static const std::array<uint8_t, 16>& Key();

    static std::string Encode(const std::string& value);
    // Throws std::invalid_argument for text that is not Base64.
    static std::string Decode(const std::string& value);
    // As Encode/Decode with the UTF-8 bytes of `key` (which must not be empty).
    static std::string Encrypt(const std::string& value, const std::string& key);
    static std::string Decrypt(const std::string& value, const std::string& key);

private:
    static void Scramble(std::string& data, const uint8_t* key, size_t keyLength);
};

}  // namespace game
