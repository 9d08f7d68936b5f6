/*
 * Keeps a map from slot to equipped item and announces each change on the event bus. Requests
 * arrive as direct calls or as bus events hooked up in Awake and released in OnDestroy. Equip
 * checks the item's type, empties an occupied slot through Unequip and then stores the item, so
 * listeners hear the removal before the arrival.
 */
#include "game/items/Inventory.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/IInventoryItem.h"
#include "game/items/IItemType.h"
#include "game/items/ItemCategory.h"

namespace game {

IInventoryItem* Inventory::GetEquipedItem(IItemCategory* equipmentSlot) const {
    auto it = m_equipedItems.find(equipmentSlot);
    return it == m_equipedItems.end() ? nullptr : it->second;
}

void Inventory::Equip(IItemCategory* equipmentSlot, IInventoryItem* inventoryItem) {
    if (!equipmentSlot) return;
    if (!inventoryItem) {
        Unequip(equipmentSlot);
        return;
    }
    bool accepted = false;
    // Types match by object, so two types sharing an id are still different here.
    for (IItemType* type : equipmentSlot->TargetTypes())
        if (type == inventoryItem->Type()) accepted = true;
    if (!accepted) return;
    // Equipping the item already worn also passes here, so both events are sent for it.
    if (GetEquipedItem(equipmentSlot)) Unequip(equipmentSlot);
    m_equipedItems[equipmentSlot] = inventoryItem;
    EventHandler::ExecuteEvent<IItemCategory*, IInventoryItem*>(EVENTS::ON_EQUIP_ITEM, equipmentSlot, inventoryItem);
}

void Inventory::Unequip(IItemCategory* equipmentSlot) {
    if (!equipmentSlot) return;
    // operator[] creates a missing entry, which HasEntry then reports. The event below goes out
    // even if the slot was empty, with a null item.
    IInventoryItem*& entry = m_equipedItems[equipmentSlot];
    IInventoryItem* previous = entry;
    entry = nullptr;
    EventHandler::ExecuteEvent<IItemCategory*, IInventoryItem*>(EVENTS::ON_UNEQUIP_ITEM, equipmentSlot, previous);
}

ItemCategory* Inventory::GetEquipmentSlot(const std::string& id) const {
    for (ItemCategory* slot : m_equipmentSlots)
        if (slot && slot->ID() == id) return slot;
    return nullptr;
}

ItemCategory* Inventory::GetEquipmentSlotByType(const std::string& typeId) const {
    for (ItemCategory* slot : m_equipmentSlots) {
        if (!slot) continue;
        for (IItemType* type : slot->TargetTypes())
            if (type && type->ID() == typeId) return slot;
    }
    return nullptr;
}

void Inventory::Awake() {
    EventHandler::RegisterEvent(EVENTS::EQUIP_ITEM, this, &Inventory::Equip);
    EventHandler::RegisterEvent(EVENTS::UNEQUIP_ITEM, this, &Inventory::Unequip);
    m_registered = true;
}

void Inventory::OnDestroy() {
    // Makes a second call, or one without Awake, do nothing.
    if (!m_registered) return;
    EventHandler::UnregisterEvent(EVENTS::EQUIP_ITEM, this, &Inventory::Equip);
    EventHandler::UnregisterEvent(EVENTS::UNEQUIP_ITEM, this, &Inventory::Unequip);
    m_registered = false;
}

}  // namespace game
