/*
 * Remembers the ids of the last equipped skin and weapon and turns them into database items on
 * request. Awake restores the ids from stored settings, and OnEquip replaces one of them and
 * announces its icon. Skin, Weapon and GetCurrentItem look the ids up again on each call through
 * the scene's DatabaseManager, and give null when there is no manager or database.
 */
#include "game/progression/EquipBroadcaster.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void EquipBroadcaster::Awake() {
    m_skinId = engine::PlayerPrefs::GetString(kSkinKey, "");
    m_weaponId = engine::PlayerPrefs::GetString(kWeaponKey, "");
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP, this, &EquipBroadcaster::OnEquip);
    m_registered = true;
}

void EquipBroadcaster::OnDestroy() {
    if (!m_registered) return;
    EventHandler::UnregisterEvent(EVENTS::ON_EQUIP, this, &EquipBroadcaster::OnEquip);
    m_registered = false;
}

ItemCollection* EquipBroadcaster::Skin() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager || !manager->Database) return nullptr;
    const Database& db = *manager->Database;
    // An id that is no longer in the database, or that belongs to something other than a skin,
    // fails the cast and falls through to the default.
    if (!m_skinId.empty())
        if (auto* skin = dynamic_cast<ItemCollection*>(db.GetItem(m_skinId))) return skin;
    return db.DefaultSkin;
}

DatabaseItem* EquipBroadcaster::Weapon() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager || !manager->Database) return nullptr;
    const Database& db = *manager->Database;
    if (!m_weaponId.empty())
        if (auto* weapon = dynamic_cast<WeaponItem*>(db.GetItem(m_weaponId))) return weapon;
    return db.DefaultWeapon;
}

IEquipable* EquipBroadcaster::GetCurrentItem(const ItemType* type) {
    ItemCollection* skin = Skin();
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    const ItemCollection* defaultSkin = manager && manager->Database ? manager->Database->DefaultSkin : nullptr;
    // Types are compared by id, not by address. With no type given, or no default skin to compare
    // with, the answer is the weapon.
    if (type && defaultSkin && defaultSkin->GetItemType() && type->ID() == defaultSkin->GetItemType()->ID())
        return skin;
    // Weapon returns a DatabaseItem, so the cast is needed to reach IEquipable; it gives null if
    // the default is not a WeaponItem.
    return dynamic_cast<WeaponItem*>(Weapon());
}

void EquipBroadcaster::OnEquip(IEquipable* item, ItemType*) {
    if (auto* skin = dynamic_cast<ItemCollection*>(item)) {
        m_skinId = skin->ID();
        m_currentSkin.Value(skin->GetIcon());
        // This changes the profile in memory only. The flush below stores the skin id under its
        // own key, while the profile waits for DatabaseManager::Save.
        if (DatabaseManager* manager = DatabaseManager::Find(m_databaseManager))
            manager->PlayerData().m_currentSkinId = skin->ID();
        engine::PlayerPrefs::SetString(kSkinKey, m_skinId);
    } else if (auto* weapon = dynamic_cast<WeaponItem*>(item)) {
        m_weaponId = weapon->ID();
        m_currentWeapon.Value(weapon->GetIcon());
        engine::PlayerPrefs::SetString(kWeaponKey, m_weaponId);
    }
    engine::PlayerPrefs::Save();
}

}  // namespace game
