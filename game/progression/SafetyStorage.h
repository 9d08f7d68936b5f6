#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/AesCbcCipher.h"
#include "game/progression/ItemGraphFormatter.h"
#include "game/progression/StorageKeys.h"

namespace game {

class Database;
class IItem;

// An encrypted file: the whole file is the AES-CBC-PKCS#7 encryption of the
// serialised item list, with no header, length or checksum. Every failure is
// a false result. A save goes through a temporary file that replaces the old
// one only once it is complete, so a failed save leaves the previous file.
class SafetyStorage {
public:
    // Without keys every operation reports false.
    SafetyStorage(std::filesystem::path dirPath, std::filesystem::path filePath, std::optional<StorageKeys> keys);

    bool TrySave(const std::vector<IItem*>& graph);
    // Leaves `result` empty and returns false on any failure.
    bool TryLoad(std::vector<IItem*>& result, const Database& database);

    // The same, for the serialised bytes.
    bool TrySaveBytes(const std::string& plain);
    bool TryLoadBytes(std::string& plain);

    // Where a save is written before it replaces the file.
    std::filesystem::path temporaryPath() const;

private:
    std::filesystem::path m_dirPath;
    std::filesystem::path m_filePath;
    std::optional<AesCbcCipher> AES;
    ItemGraphFormatter m_formatter;
};

}  // namespace game
