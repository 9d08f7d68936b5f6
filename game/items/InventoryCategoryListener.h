#pragma once
#include "game/items/InventoryListener.h"

namespace game {

class ItemCategory;

// Reacts to equips of one category only (the weapon slot, say).
class InventoryCategoryListener : public InventoryListener {
public:
    ItemCategory* m_weaponCategory = nullptr;  // authored

    void OnEquip(IItemCategory* category, IInventoryItem* item) override;
    virtual void OnEquip(IInventoryItem* item);
};

}  // namespace game
