/*
 * Binds an id to one file under the data folder and passes the item list to SafetyStorage for
 * saving and loading. The id is judged once, in the constructor; a refused one gets neither a file
 * path nor keys, and Save and Load stop before touching the storage.
 */
#include "game/progression/ItemStorage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace game {
namespace fs = std::filesystem;
namespace {

// The first non-empty choice wins: the given folder, the settings' folder, the engine's default.
fs::path DataFolderOr(fs::path folder) {
    if (!folder.empty()) return folder;
    folder = engine::PlayerPrefs::folder();
    return folder.empty() ? engine::DefaultDataFolder() : folder;
}

}  // namespace

bool ItemStorage::IsAcceptableId(const std::string& id) {
    if (id.empty() || id == "." || id == ".." || id.front() == '.') return false;
    for (char c : id)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return !fs::path(id).is_absolute();
}

// The initializers of storage read m_id and m_refused, so both must stay declared before it.
// relative_path strips the leading slash of SAVE_PATH; joined as an absolute path, it would
// replace the data folder.
ItemStorage::ItemStorage(std::string id, std::shared_ptr<const Database> database, fs::path dataFolder)
    : m_id(std::move(id)),
      m_refused(!IsAcceptableId(m_id)),
      m_database(std::move(database)),
      storage(DataFolderOr(dataFolder) / fs::path(SAVE_PATH).relative_path(),
              m_refused ? fs::path() : DataFolderOr(dataFolder) / fs::path(SAVE_PATH).relative_path() / m_id,
              m_refused ? std::nullopt : StorageKeys::Load(DataFolderOr(dataFolder))) {
    if (m_refused) engine::Log::Warning("item storage id \"{}\" is refused: it must name a plain file", m_id);
}

const Database* ItemStorage::database() {
    if (m_database) return m_database.get();
    if (auto* manager = engine::FindObjectOfType<DatabaseManager>(); manager && manager->Database)
        return manager->Database.get();
    return Database::LoadDefault().get();
}

bool ItemStorage::Save() {
    if (m_refused) return false;
    return storage.TrySave(m_items);
}

bool ItemStorage::Load() {
    if (m_refused) return false;
    const Database* db = database();
    if (!db) return false;
    // Loaded into a local list first, so a failed read cannot disturb m_items.
    std::vector<IItem*> loaded;
    if (!storage.TryLoad(loaded, *db)) return false;
    m_items = std::move(loaded);
    return true;
}

}  // namespace game
