#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/ExperienceType.h"
#include "game/core/PPStringDataValue.h"
#include "game/progression/PlayerData.h"

namespace game {

class Database;
class DatabaseItem;
class IInventoryItem;
class IItemCategory;

// The scene's access point to the item database and owner of the profile.
// At creation it loads the profile from stored settings ("DATA"), or builds a
// new one from the database's defaults, and publishes "ON_LOAD_PLAYER_DATA".
// Adding it to an object is enough: without a database of its own it takes
// the shipped one (Database::LoadDefault).
class DatabaseManager : public engine::Component {
public:
    static constexpr const char* DATA_KEY = "DATA";
    static constexpr const char* kUsernameKey = "ON_CHANGE_USERNAME";
    // The current skin and weapon are also kept under keys of their own, which
    // settings files of older versions read. They always mirror the profile:
    // every save writes them from it, and a load puts them right in memory.
    static constexpr const char* kSkinKey = "m_skinId";
    static constexpr const char* kWeaponKey = "m_weaponId";
    // Longest player name, in characters; longer stored or typed names are cut.
    static constexpr int kMaxNameLength = 24;
    // Cuts `name` to kMaxNameLength characters; true when it was longer.
    static bool CapName(std::string& name);

    explicit DatabaseManager(std::shared_ptr<game::Database> database = nullptr);
    ~DatabaseManager() override;

    std::shared_ptr<game::Database> Database;

    game::PlayerData& PlayerData() { return m_playerData; }
    // The player's name, kept in stored settings under "ON_CHANGE_USERNAME".
    PPStringDataValue& Username() { return *m_username; }

    // "ON_EQUIP_ITEM": remembers the item (none: nothing) for the category; saved by the next save.
    void EquipItem(IItemCategory* category, IInventoryItem* item);
    // "ON_UNEQUIP_ITEM": empties the category.
    void OnUnequipItem(IItemCategory* category, IInventoryItem* item);
    // Experience of a kind, also counted as Account experience, each capped by
    // its table; saves.
    void AddExperience(ExperienceType type, int count);
    void ChangePlayerName(std::string newName);
    // The database item equipped in the category, or nullptr.
    DatabaseItem* GetEquipedItem(const std::string& categoryId);
    // The id the profile holds for the weapon category ("" when none).
    std::string EquipedWeaponId() const;
    // Writes the profile under "DATA" and flushes the stored settings; false
    // when the write failed (the profile stays in memory for the next try).
    bool Save();

    // The scene's one manager, cached in `cache` and looked up again once it is gone.
    static DatabaseManager* Find(engine::Ref<DatabaseManager>& cache);

    void Awake() override;
    void OnDestroy() override;

private:
    void Load();
    // "SAVE" (the event has no result to give back).
    void OnSaveEvent();
    game::PlayerData NewProfile() const;
    // A profile that lacks a current skin or a weapon entry takes the one kept
    // under its own key, when it names an unlocked item of the right kind.
    void TakeOlderKeys();
    // Puts the skin and weapon keys in line with the profile (in memory).
    void MirrorKeys();
    // Keeps profile text beside the settings file as `name` (.1, .2... never
    // overwriting); returns where (empty if it could not).
    static std::filesystem::path KeepProfileText(const std::string& text, const std::string& name);

    std::unique_ptr<PPStringDataValue> m_username;
    game::PlayerData m_playerData;
    bool m_registered = false;
    bool m_loadDropped = false;  // the last load left entries out
};

}  // namespace game
