#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/items/IInventory.h"

namespace game {

// One character's equipment, announced on the bus: every change publishes
// "ON_UNEQUIP_ITEM" / "ON_EQUIP_ITEM" (global, so every listener hears it).
// It equips on "EQUIP_ITEM" and unequips on "UNEQUIP_ITEM".
class Inventory : public engine::Component, public IInventory {
public:
    std::vector<ItemCategory*> m_equipmentSlots;  // authored

    const std::vector<ItemCategory*>& EquipmentSlots() const override { return m_equipmentSlots; }
    IInventoryItem* GetEquipedItem(IItemCategory* equipmentSlot) const override;
    // Nothing: unequips. An item whose type the slot does not take is ignored
    // silently. Otherwise what the slot held is unequipped first.
    void Equip(IItemCategory* equipmentSlot, IInventoryItem* inventoryItem) override;
    void Unequip(IItemCategory* equipmentSlot) override;
    ItemCategory* GetEquipmentSlot(const std::string& id) const override;
    ItemCategory* GetEquipmentSlotByType(const std::string& typeId) const override;
    // Whether the slot has an entry at all (an emptied slot keeps one).
    bool HasEntry(IItemCategory* equipmentSlot) const { return m_equipedItems.count(equipmentSlot) != 0; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<IItemCategory*, IInventoryItem*> m_equipedItems;
    bool m_registered = false;
};

}  // namespace game
