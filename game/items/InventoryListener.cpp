/*
 * Connects a component to the equip and unequip events. The bus calls the private handlers, which
 * check the switch and then forward to the virtual hooks, empty here for subclasses to fill.
 */
#include "game/items/InventoryListener.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void InventoryListener::OnEquip(IItemCategory*, IInventoryItem*) {}
void InventoryListener::OnUnequip(IItemCategory*, IInventoryItem*) {}

void InventoryListener::Awake() {
    // Virtual call: a subclass that overrides Register adds its own events and must call this base
    // version to keep these two.
    Register();
    m_registered = true;
}

void InventoryListener::OnDestroy() {
    if (!m_registered) return;
    Unregister();
    m_registered = false;
}

// The switch is read on each event, so it may be set after the component was added.
void InventoryListener::HandleEquip(IItemCategory* category, IInventoryItem* item) {
    if (followInventories) OnEquip(category, item);
}

void InventoryListener::HandleUnequip(IItemCategory* category, IInventoryItem* item) {
    if (followInventories) OnUnequip(category, item);
}

void InventoryListener::Register() {
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP_ITEM, this, &InventoryListener::HandleEquip);
    EventHandler::RegisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &InventoryListener::HandleUnequip);
}

// Must mirror Register, with the same events and the same handlers.
void InventoryListener::Unregister() {
    EventHandler::UnregisterEvent(EVENTS::ON_EQUIP_ITEM, this, &InventoryListener::HandleEquip);
    EventHandler::UnregisterEvent(EVENTS::ON_UNEQUIP_ITEM, this, &InventoryListener::HandleUnequip);
}

}  // namespace game
