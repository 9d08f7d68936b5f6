/*
 * Sets out, as pure virtual calls, how worn items are looked up, put on and taken off, with an
 * equipment slot as the key.
 */
#pragma once
#include <string>
#include <vector>

namespace game {

class IInventoryItem;
class IItemCategory;
class ItemCategory;

// What a character wears: one item (or nothing) per equipment slot.
class IInventory {
public:
    // Virtual, so deleting an inventory through this interface runs the implementing class's
    // destructor.
    virtual ~IInventory() = default;
    virtual const std::vector<ItemCategory*>& EquipmentSlots() const = 0;
    virtual IInventoryItem* GetEquipedItem(IItemCategory* equipmentSlot) const = 0;
    virtual void Equip(IItemCategory* equipmentSlot, IInventoryItem* inventoryItem) = 0;
    virtual void Unequip(IItemCategory* equipmentSlot) = 0;
    virtual ItemCategory* GetEquipmentSlot(const std::string& id) const = 0;
    virtual ItemCategory* GetEquipmentSlotByType(const std::string& typeId) const = 0;
};

}  // namespace game
