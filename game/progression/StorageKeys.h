#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The AES key and initialisation vector of the encrypted item storage. They
// are settings, never part of the program: the environment variables
// TOPDOWN_STORAGE_KEY and TOPDOWN_STORAGE_IV, or else the file
// storage-keys.json in the data folder ({"key": "...", "iv": "..."}), each in
// Base64; the key decodes to 16, 24 or 32 bytes, the vector to 16.
class StorageKeys {
public:
    static constexpr const char* kKeyVariable = "TOPDOWN_STORAGE_KEY";
    static constexpr const char* kIvVariable = "TOPDOWN_STORAGE_IV";
    static constexpr const char* kFileName = "storage-keys.json";

    StorageKeys(const StorageKeys& other) = default;
    StorageKeys& operator=(const StorageKeys& other) = default;
    ~StorageKeys();

    // None when neither source gives a usable key and vector (a warning says
    // which source was wrong; the values themselves are never logged).
    static std::optional<StorageKeys> Load(const std::filesystem::path& dataFolder);
    // From Base64 text; none when either does not decode to a valid length.
    static std::optional<StorageKeys> FromBase64(const std::string& key, const std::string& iv);

    const std::string& key() const { return m_key; }
    const std::string& iv() const { return m_iv; }

private:
    StorageKeys(std::string key, std::string iv) : m_key(std::move(key)), m_iv(std::move(iv)) {}
    std::string m_key;
    std::string m_iv;
};

}  // namespace game
