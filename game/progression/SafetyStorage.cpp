/*
 * Moves an item list between memory and one encrypted file. Saving serialises the graph, encrypts
 * the text and writes the result; loading runs the same steps backwards. Each step passes its
 * failure on as false, and the item versions rest on the byte versions, so the file handling
 * exists once.
 */
#include "game/progression/SafetyStorage.h"

#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/WebStorage.h"

namespace game {
namespace fs = std::filesystem;

SafetyStorage::SafetyStorage(fs::path dirPath, fs::path filePath, std::optional<StorageKeys> keys)
    : m_dirPath(std::move(dirPath)), m_filePath(std::move(filePath)) {
    if (keys) AES.emplace(std::move(*keys));
}

// The temporary file sits beside the target: "data/items" is written as "data/.items.saving".
fs::path SafetyStorage::temporaryPath() const {
    // Storage ids never start with a dot, so this cannot be another storage's file.
    return m_filePath.parent_path() / ("." + m_filePath.filename().string() + ".saving");
}

bool SafetyStorage::TrySave(const std::vector<IItem*>& graph) { return TrySaveBytes(m_formatter.Serialize(graph)); }

bool SafetyStorage::TryLoad(std::vector<IItem*>& result, const Database& database) {
    // Cleared before the first step that can fail, so old items never survive a failed load.
    result.clear();
    std::string plain;
    if (!TryLoadBytes(plain)) return false;
    std::optional<std::vector<IItem*>> items = m_formatter.Deserialize(plain, database);
    if (!items) return false;
    result = std::move(*items);
    return true;
}

bool SafetyStorage::TrySaveBytes(const std::string& plain) {
    if (!AES) return false;
    if (!engine::FileWriter::MakePrivateFolder(m_dirPath)) return false;
    // Encryption finishes before the file is touched.
    std::optional<std::string> cipher = AES->Encrypt(plain);
    if (!cipher) return false;
    if (!engine::FileWriter::WriteAll(m_filePath, *cipher, engine::FileWriter::Access::OwnerOnly, nullptr,
                                      temporaryPath()))
        return false;
    engine::WebStorage::Flush();
    return true;
}

bool SafetyStorage::TryLoadBytes(std::string& plain) {
    plain.clear();
    if (!AES) return false;
    std::error_code ec;
    // With the error code, a missing or unreadable path gives false instead of an exception.
    if (!fs::is_regular_file(m_filePath, ec)) return false;
    std::string cipher;
    if (!engine::FileReader::ReadAll(m_filePath, engine::FileReader::kContentLimit, cipher)) return false;
    std::optional<std::string> decrypted = AES->Decrypt(cipher);
    if (!decrypted) return false;
    plain = std::move(*decrypted);
    return true;
}

}  // namespace game
