/*
 * Owns the player's profile while a scene runs: loads it from PlayerPrefs, changes it on equip and
 * unequip events or direct calls, and writes it back. Awake finds the item database, settles the
 * player name, registers the bus handlers and then loads, which ends by announcing the profile to
 * listeners. Equipping changes only the profile in memory; Save, called directly or by the SAVE
 * event, stores it. The current skin and weapon are also kept under keys of their own, which Load
 * and Save bring in line with the profile.
 */
#include "game/progression/DatabaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebStorage.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/WeaponItem.h"

namespace game {

DatabaseManager::DatabaseManager(std::shared_ptr<game::Database> database) : Database(std::move(database)) {}
DatabaseManager::~DatabaseManager() = default;

// Looks the manager up again as long as the caller's cache is empty, and returns null when the
// scene has none.
DatabaseManager* DatabaseManager::Find(engine::Ref<DatabaseManager>& cache) {
    if (!cache) cache = engine::FindObjectOfType<DatabaseManager>();
    return cache.get();
}

void DatabaseManager::Awake() {
    // A database handed to the constructor is kept; the default is loaded only without one.
    if (!Database) Database = Database::LoadDefault();
    if (!Database) engine::Log::Error("DatabaseManager has no item database: the profile starts empty");
    std::string defaultName = Database ? Database->DefaultPlayerName : std::string("Player");
    // A stored name past the cap is cut before anyone sees it (the value writes it back).
    std::string storedName = engine::PlayerPrefs::GetString(kUsernameKey, defaultName);
    if (CapName(storedName)) {
        engine::Log::Warning("the stored player name was longer than {} characters; cut it to \"{}\"", kMaxNameLength,
                             storedName);
        engine::PlayerPrefs::SetString(kUsernameKey, storedName);
    }
    m_username = std::make_unique<PPStringDataValue>(kUsernameKey, defaultName, EVENTS::ON_CHANGE_USERNAME);
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP_ITEM, this, &DatabaseManager::EquipItem);
    EventHandler::RegisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &DatabaseManager::OnUnequipItem);
    EventHandler::RegisterEvent(EVENTS::SAVE, this, &DatabaseManager::OnSaveEvent);
    // OnDestroy unregisters only if this was set, so a manager that never woke leaves the bus
    // alone.
    m_registered = true;
    // Comes last because it announces the profile: listeners then find the database and the name
    // value in place.
    Load();
}

void DatabaseManager::OnDestroy() {
    if (!m_registered) return;
    EventHandler::UnregisterEvent(EVENTS::ON_EQUIP_ITEM, this, &DatabaseManager::EquipItem);
    EventHandler::UnregisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &DatabaseManager::OnUnequipItem);
    EventHandler::UnregisterEvent(EVENTS::SAVE, this, &DatabaseManager::OnSaveEvent);
    m_registered = false;
}

// Three ways through: no stored key gives a new profile; text that cannot be read is set aside and
// a new profile takes its place; text with some bad entries keeps the good ones, and the original
// is set aside.
void DatabaseManager::Load() {
    std::optional<game::PlayerData> loaded;
    m_loadDropped = false;
    if (engine::PlayerPrefs::HasKey(DATA_KEY)) {
        // A sentinel tells a stored non-text value from stored text.
        static const std::string notText = "\x01not text\x01";
        std::string text = engine::PlayerPrefs::GetString(DATA_KEY, notText);
        std::string why;
        std::vector<std::string> dropped;
        if (text == notText) {
            why = "the stored value is not text";
            text = engine::PlayerPrefs::GetValueText(DATA_KEY);  // kept aside as it stands
        } else {
            loaded = game::PlayerData::FromJson(text, &why, &dropped);
        }
        if (!loaded) {
            // Never crash on it, and never let the next save overwrite it unseen.
            std::filesystem::path copy = KeepProfileText(text, "DATA.unreadable");
            if (!copy.empty())
                engine::Log::Error(
                    "the stored profile (\"{}\") could not be read: {}; kept a copy in {} and started a new profile",
                    DATA_KEY, why, copy.string());
            else
                engine::Log::Error(
                    "the stored profile (\"{}\") could not be read: {}; started a new profile. Its text was: {}",
                    DATA_KEY, why, text);
        } else if (!dropped.empty()) {
            m_loadDropped = true;
            for (const std::string& entry : dropped)
                engine::Log::Warning("the stored profile (\"{}\"): left out {}", DATA_KEY, entry);
            std::filesystem::path copy = KeepProfileText(text, "DATA.before-repair");
            if (!copy.empty())
                engine::Log::Warning("the stored profile (\"{}\"): its original text is kept in {}", DATA_KEY,
                                     copy.string());
            else engine::Log::Warning("the stored profile (\"{}\"): its original text was: {}", DATA_KEY, text);
        }
    }
    // True when the stored text no longer matches the profile in use, either because it was
    // unreadable or because entries were left out. Without a stored key it stays false, so a first
    // start stores nothing here.
    const bool repaired = engine::PlayerPrefs::HasKey(DATA_KEY) && (!loaded || m_loadDropped);
    // Moving the contents out leaves the optional engaged, so the test of loaded below still tells
    // whether a stored profile was read.
    m_playerData = loaded ? std::move(*loaded) : NewProfile();
    m_playerData.SetDatabaseManager(this);
    // Must run before MirrorKeys, which would overwrite the separate skin and weapon keys with the
    // profile's empty values before they could be read. A new profile skips this and keeps its
    // defaults.
    if (loaded) TakeOlderKeys();
    MirrorKeys();
    // The text is kept aside once: the next scene's manager reads the profile
    // as it stands now (in memory; the device is written by the next save).
    if (repaired) engine::PlayerPrefs::SetString(DATA_KEY, m_playerData.ToJson());
    // Listeners get a pointer to the member itself, which is good only as long as this manager
    // lives.
    EventHandler::ExecuteEvent<game::PlayerData*>(EVENTS::ON_LOAD_PLAYER_DATA, &m_playerData);
}

// Returns true only if it cut the name; a name of exactly kMaxNameLength characters is left as it
// is.
bool DatabaseManager::CapName(std::string& name) {
    // Counted in characters (UTF-8 sequences), cut on a character boundary.
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, and
        // A9 is skipped, so it counts as one.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++characters > static_cast<size_t>(kMaxNameLength)) {
            // Here i is the first byte of the character past the cap, so the cut never splits a
            // sequence.
            name.resize(i);
            return true;
        }
    }
    return false;
}

// Builds the starting profile from the database defaults, equipped and unlocked; without a
// database it stays empty.
game::PlayerData DatabaseManager::NewProfile() const {
    game::PlayerData data;
    if (!Database) return data;
    if (ItemCollection* skin = Database->DefaultSkin) {
        const auto& parts = skin->Parts();
        const auto& categories = skin->PartCategories();
        // Parts and categories are paired by position, and the shorter list ends the loop. A null
        // entry on either side is passed on as an empty id.
        for (size_t i = 0; i < parts.size() && i < categories.size(); ++i)
            data.AddItem(categories[i] ? categories[i]->ID() : std::string(),
                         parts[i] ? parts[i]->ID() : std::string());
        data.UnlockItem(skin->ID());
        data.m_currentSkinId = skin->ID();
    }
    if (DatabaseItem* weapon = Database->DefaultWeapon) {
        data.AddItem(Database->WeaponCategory ? Database->WeaponCategory->ID() : std::string(), weapon->ID());
        data.UnlockItem(weapon->ID());
    }
    return data;
}

// Fills gaps only: a skin or weapon entry already in the profile wins over the separate key. An id
// is taken only if the database knows it as the right kind of item and the profile has it
// unlocked; dynamic_cast gives null for an unknown id as well as for a wrong kind.
void DatabaseManager::TakeOlderKeys() {
    if (!Database) return;
    if (m_playerData.m_currentSkinId.empty() && engine::PlayerPrefs::HasKey(kSkinKey)) {
        std::string id = engine::PlayerPrefs::GetString(kSkinKey);
        if (dynamic_cast<ItemCollection*>(Database->GetItem(id)) && m_playerData.IsUnlocked(id))
            m_playerData.m_currentSkinId = id;
    }
    // Tests for a missing entry, not an empty id: an entry that holds an empty id still counts as
    // the profile's own choice.
    if (Database->WeaponCategory && !m_playerData.GetItem(Database->WeaponCategory->ID()) &&
        engine::PlayerPrefs::HasKey(kWeaponKey)) {
        std::string id = engine::PlayerPrefs::GetString(kWeaponKey);
        if (dynamic_cast<WeaponItem*>(Database->GetItem(id)) && m_playerData.IsUnlocked(id))
            m_playerData.AddItem(Database->WeaponCategory->ID(), id);
    }
}

void DatabaseManager::MirrorKeys() {
    // Keys never stored stay so until the first save: a fresh start writes nothing.
    const std::pair<const char*, std::string> keys[] = {{kSkinKey, m_playerData.m_currentSkinId},
                                                        {kWeaponKey, EquipedWeaponId()}};
    for (const auto& [key, value] : keys)
        if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetString(key) != value)
            engine::PlayerPrefs::SetString(key, value);
}

// An empty string stands for no database, no weapon category or no entry alike.
std::string DatabaseManager::EquipedWeaponId() const {
    if (!Database || !Database->WeaponCategory) return {};
    return m_playerData.GetItem(Database->WeaponCategory->ID()).value_or(std::string());
}

// Returns the path of the copy, or an empty path if nothing was written, in which case Load puts
// the text itself in the log.
std::filesystem::path DatabaseManager::KeepProfileText(const std::string& text, const std::string& name) {
    std::filesystem::path folder = engine::PlayerPrefs::folder();
    if (folder.empty()) return {};  // settings kept in memory only
    std::error_code ec;
    std::filesystem::path copy = folder / name;
    // Earlier copies are never overwritten: after "DATA.unreadable" come "DATA.unreadable.1", then
    // ".2". With the error code, a failing check counts as "not there" and ends the loop instead
    // of throwing.
    for (int i = 1; std::filesystem::exists(copy, ec); ++i) copy = folder / (name + "." + std::to_string(i));
    if (!engine::FileWriter::WriteAll(copy, text, engine::FileWriter::Access::OwnerOnly)) return {};
    engine::WebStorage::Flush();
    return copy;
}

void DatabaseManager::EquipItem(IItemCategory* category, IInventoryItem* item) {
    if (!category) return;
    // A null item is recorded as an empty id, a case GetEquipedItem answers with null.
    m_playerData.AddItem(category->ID(), item ? item->ID() : std::string());
}

void DatabaseManager::OnUnequipItem(IItemCategory* category, IInventoryItem*) {
    if (!category) return;
    m_playerData.UnequipCategory(category->ID());
}

// The same count goes to the given kind and to the account, each only if the database has a table
// for it. The last argument is one below the table's Max, so 999 for a Max of 1000. The save runs
// even if nothing was added.
void DatabaseManager::AddExperience(ExperienceType type, int count) {
    if (Database) {
        if (const ExperienceTable* table = Database->GetExperienceTable(type))
            m_playerData.AddExperience(type, count, table->Max - 1);
        if (const ExperienceTable* account = Database->GetExperienceTable(ExperienceType::Account))
            m_playerData.AddExperience(ExperienceType::Account, count, account->Max - 1);
    }
    Save();
}

void DatabaseManager::ChangePlayerName(std::string newName) {
    // Cut before the value takes it, so the cap holds for new names as it does for stored ones in
    // Awake.
    CapName(newName);
    m_username->Value(std::move(newName));
    Save();
}

DatabaseItem* DatabaseManager::GetEquipedItem(const std::string& categoryId) {
    std::optional<std::string> id = m_playerData.GetItem(categoryId);
    // No entry, an entry with an empty id and a missing database all give null, so callers must
    // check the result.
    if (!id || id->empty() || !Database) return nullptr;
    return Database->GetItem(*id);
}

bool DatabaseManager::Save() {
    // The three keys are set together from the same profile before the one write below, so the
    // separate skin and weapon keys agree with the profile text.
    engine::PlayerPrefs::SetString(DATA_KEY, m_playerData.ToJson());
    engine::PlayerPrefs::SetString(kSkinKey, m_playerData.m_currentSkinId);
    engine::PlayerPrefs::SetString(kWeaponKey, EquipedWeaponId());
    // Flushes the profile to the browser's storage too. A failure keeps the
    // profile in memory for the next save; PlayerPrefs says why.
    return engine::PlayerPrefs::Save();
}

void DatabaseManager::OnSaveEvent() { Save(); }

}  // namespace game
