/*
 * Turns the ids held in the profile into database items, and spreads a newly equipped item's icon.
 * Skin and Weapon read the profile afresh on each call and keep no copy, so GetCurrentItem follows
 * whatever was last written there. OnEquip runs on the store's event, and for a skin it is also
 * the step that writes the profile.
 */
#include "game/progression/EquipBroadcaster.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void EquipBroadcaster::Awake() {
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
    // An id that is empty, unknown to the database or names something other than a skin ends at
    // DefaultSkin, so a caller gets null only without a manager or database, or when no default is
    // set.
    const std::string& id = manager->PlayerData().m_currentSkinId;
    if (!id.empty())
        if (auto* skin = dynamic_cast<ItemCollection*>(db.GetItem(id))) return skin;
    return db.DefaultSkin;
}

DatabaseItem* EquipBroadcaster::Weapon() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager || !manager->Database) return nullptr;
    const Database& db = *manager->Database;
    if (db.WeaponCategory)
        if (auto* weapon = dynamic_cast<WeaponItem*>(manager->GetEquipedItem(db.WeaponCategory->ID()))) return weapon;
    return db.DefaultWeapon;
}

IEquipable* EquipBroadcaster::GetCurrentItem(const ItemType* type) {
    ItemCollection* skin = Skin();
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    const ItemCollection* defaultSkin = manager && manager->Database ? manager->Database->DefaultSkin : nullptr;
    // Types are matched by id, not by address. A null type, or a database with no default skin,
    // falls through to the weapon.
    if (type && defaultSkin && defaultSkin->GetItemType() && type->ID() == defaultSkin->GetItemType()->ID())
        return skin;
    return dynamic_cast<WeaponItem*>(Weapon());
}

// The weapon itself reaches the profile with the "EQUIP_ITEM" that follows, and
// both keys with the "SAVE" after it.
void EquipBroadcaster::OnEquip(IEquipable* item, ItemType*) {
    if (auto* skin = dynamic_cast<ItemCollection*>(item)) {
        m_currentSkin.Value(skin->GetIcon());
        if (DatabaseManager* manager = DatabaseManager::Find(m_databaseManager))
            manager->PlayerData().m_currentSkinId = skin->ID();
    } else if (auto* weapon = dynamic_cast<WeaponItem*>(item)) {
        m_currentWeapon.Value(weapon->GetIcon());
    }
}

}  // namespace game
