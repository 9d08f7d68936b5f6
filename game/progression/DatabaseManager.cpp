#include "game/progression/DatabaseManager.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"

namespace game {

DatabaseManager::DatabaseManager(std::shared_ptr<game::Database> database) : Database(std::move(database)) {}
DatabaseManager::~DatabaseManager() = default;

DatabaseManager* DatabaseManager::Find(engine::Ref<DatabaseManager>& cache) {
    if (!cache) cache = engine::FindObjectOfType<DatabaseManager>();
    return cache.get();
}

void DatabaseManager::Awake() {
    if (!Database) Database = Database::LoadDefault();
    if (!Database) engine::Log::Error("DatabaseManager has no item database: the profile starts empty");
    std::string defaultName = Database ? Database->DefaultPlayerName : std::string("Player");
    m_username = std::make_unique<PPStringDataValue>(USERNAME_KEY, defaultName, EVENTS::ON_CHANGE_USERNAME);
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP_ITEM, this, &DatabaseManager::EquipItem);
    EventHandler::RegisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &DatabaseManager::OnUnequipItem);
    EventHandler::RegisterEvent(EVENTS::SAVE, this, &DatabaseManager::Save);
    m_registered = true;
    Load();
}

void DatabaseManager::OnDestroy() {
    if (!m_registered) return;
    EventHandler::UnregisterEvent(EVENTS::ON_EQUIP_ITEM, this, &DatabaseManager::EquipItem);
    EventHandler::UnregisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &DatabaseManager::OnUnequipItem);
    EventHandler::UnregisterEvent(EVENTS::SAVE, this, &DatabaseManager::Save);
    m_registered = false;
}

void DatabaseManager::Load() {
    std::optional<game::PlayerData> loaded;
    if (engine::PlayerPrefs::HasKey(DATA_KEY)) {
        // A sentinel tells a stored non-text value from stored text.
        static const std::string notText = "\x01not text\x01";
        std::string text = engine::PlayerPrefs::GetString(DATA_KEY, notText);
        std::string why;
        if (text == notText) why = "the stored value is not text";
        else loaded = game::PlayerData::FromJson(text, &why);
        if (!loaded) {
            // Never crash on it, and never let the next save overwrite it unseen.
            std::filesystem::path copy = text == notText ? std::filesystem::path() : KeepUnreadableProfile(text);
            if (!copy.empty())
                engine::Log::Error("the stored profile (\"{}\") could not be read: {}; kept a copy in {} and started a new profile",
                                   DATA_KEY, why, copy.string());
            else
                engine::Log::Error("the stored profile (\"{}\") could not be read: {}; started a new profile. Its text was: {}",
                                   DATA_KEY, why, text == notText ? std::string("(not text)") : text);
        }
    }
    m_playerData = loaded ? std::move(*loaded) : NewProfile();
    m_playerData.SetDatabaseManager(this);
    EventHandler::ExecuteEvent<game::PlayerData*>(EVENTS::ON_LOAD_PLAYER_DATA, &m_playerData);
}

game::PlayerData DatabaseManager::NewProfile() const {
    game::PlayerData data;
    if (!Database) return data;
    if (ItemCollection* skin = Database->DefaultSkin) {
        const auto& parts = skin->Parts();
        const auto& categories = skin->PartCategories();
        for (size_t i = 0; i < parts.size() && i < categories.size(); ++i)
            data.AddItem(categories[i] ? categories[i]->ID() : std::string(), parts[i] ? parts[i]->ID() : std::string());
        data.UnlockItem(skin->ID());
        data.m_currentSkinId = skin->ID();
    }
    if (DatabaseItem* weapon = Database->DefaultWeapon) {
        data.AddItem(Database->WeaponCategory ? Database->WeaponCategory->ID() : std::string(), weapon->ID());
        data.UnlockItem(weapon->ID());
    }
    return data;
}

std::filesystem::path DatabaseManager::KeepUnreadableProfile(const std::string& text) {
    std::filesystem::path folder = engine::PlayerPrefs::folder();
    if (folder.empty()) return {};  // settings kept in memory only
    std::error_code ec;
    std::filesystem::path copy = folder / "DATA.unreadable";
    for (int i = 1; std::filesystem::exists(copy, ec); ++i) copy = folder / ("DATA.unreadable." + std::to_string(i));
    std::ofstream out(copy, std::ios::binary);
    out << text;
    out.close();
    if (!out) return {};
    return copy;
}

void DatabaseManager::EquipItem(IItemCategory* category, IInventoryItem* item) {
    if (!category) return;
    m_playerData.AddItem(category->ID(), item ? item->ID() : std::string());
}

void DatabaseManager::OnUnequipItem(IItemCategory* category, IInventoryItem*) {
    if (!category) return;
    m_playerData.UnequipCategory(category->ID());
}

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
    m_username->Value(std::move(newName));
    Save();
}

DatabaseItem* DatabaseManager::GetEquipedItem(const std::string& categoryId) {
    std::optional<std::string> id = m_playerData.GetItem(categoryId);
    if (!id || id->empty() || !Database) return nullptr;
    return Database->GetItem(*id);
}

void DatabaseManager::Save() {
    engine::PlayerPrefs::SetString(DATA_KEY, m_playerData.ToJson());
    engine::PlayerPrefs::Save();
}

}  // namespace game
