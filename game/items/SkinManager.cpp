/*
 * Shows and hides a character's part objects as equipment events arrive through InventoryListener.
 * Equipped items are remembered per category, and an unequip hides what was remembered there
 * instead of relying on the item in the event.
 */
#include "game/items/SkinManager.h"

#include "engine/core/GameObject.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/DatabaseItem.h"
#include "game/items/IInventoryItem.h"

namespace game {

void SkinManager::ActivateSkin(const std::string& id, bool activate) {
    for (SkinStruct& skin : m_skins) {
        if (!skin.item || skin.item->ID() != id) continue;
        if (engine::GameObject* obj = skin.obj.get()) obj->SetActive(activate);
        // Stops at the first matching entry, even if its object is gone.
        return;
    }
}

void SkinManager::DeactivateAllSkins() {
    for (SkinStruct& skin : m_skins)
        if (engine::GameObject* obj = skin.obj.get()) obj->SetActive(false);
}

void SkinManager::DeactivateAllSkins(const IItemType* itemType) {
    for (SkinStruct& skin : m_skins)
        if (skin.item && skin.item->Type() == itemType)
            if (engine::GameObject* obj = skin.obj.get()) obj->SetActive(false);
}

DatabaseItem* SkinManager::GetDatabaseItem(const engine::GameObject* obj) const {
    // The check on obj keeps a null argument from matching an entry without an object.
    for (const SkinStruct& skin : m_skins)
        if (obj && skin.obj.get() == obj) return skin.item;
    return nullptr;
}

SkinManager::SkinStruct& SkinManager::GetOrAddPart(engine::GameObject* part, DatabaseItem* item) {
    // A match by name returns the entry unchanged, ignoring the item passed in. A null part
    // matches nothing and adds a new entry.
    for (SkinStruct& skin : m_skins)
        if (part && skin.obj.get() && skin.obj.get()->name() == part->name()) return skin;
    m_skins.push_back({item, engine::Ref<engine::GameObject>(part)});
    // The reference holds only until m_skins next grows, which may move the entries.
    return m_skins.back();
}

void SkinManager::OnEquip(IItemCategory* category, IInventoryItem* item) {
    // Items add up until the category is unequipped: two equips in a row leave two items here, and
    // one unequip hides both.
    m_equipment[category].push_back(item);
    if (item) ActivateSkin(item->ID(), true);
}

void SkinManager::OnUnequip(IItemCategory* category, IInventoryItem*) {
    auto it = m_equipment.find(category);
    if (it == m_equipment.end()) return;
    for (IInventoryItem* item : it->second)
        if (item) ActivateSkin(item->ID(), false);
    m_equipment.erase(it);
}

void SkinManager::Register() {
    InventoryListener::Register();
    EventHandler::RegisterEvent(EVENTS::UNEQUIP_ALL_COMMAND, this,
                                static_cast<void (SkinManager::*)()>(&SkinManager::DeactivateAllSkins));
}

void SkinManager::Unregister() {
    InventoryListener::Unregister();
    EventHandler::UnregisterEvent(EVENTS::UNEQUIP_ALL_COMMAND, this,
                                  static_cast<void (SkinManager::*)()>(&SkinManager::DeactivateAllSkins));
}

}  // namespace game
