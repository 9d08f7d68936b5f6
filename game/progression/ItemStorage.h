#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/items/IItemStorage.h"
#include "game/progression/SafetyStorage.h"

namespace game {

class Database;

// A list of items kept in an encrypted file of its own:
// <data folder>/ItemStorage/<ID>. The id names the file, so an id that could
// leave that folder (empty, "." or "..", a path separator, a leading dot) is
// refused: every save and load of such a storage reports false.
class ItemStorage : public IItemStorage {
public:
    static constexpr const char* SAVE_PATH = "/ItemStorage";

    // The data folder defaults to the stored settings' folder; the database
    // that ids are looked up in, to the scene's DatabaseManager's (else the shipped one).
    explicit ItemStorage(std::string id, std::shared_ptr<const Database> database = nullptr,
                         std::filesystem::path dataFolder = {});

    const std::string& ID() const override { return m_id; }
    std::vector<IItem*>& Items() override { return m_items; }
    bool Save() override;
    // On success the items become the loaded list; on failure they stay as they were.
    bool Load() override;

    static bool IsAcceptableId(const std::string& id);
    const SafetyStorage& safetyStorage() const { return storage; }

private:
    const Database* database();

    std::string m_id;
    std::vector<IItem*> m_items;
    bool m_refused;
    std::shared_ptr<const Database> m_database;
    SafetyStorage storage;
};

}  // namespace game
