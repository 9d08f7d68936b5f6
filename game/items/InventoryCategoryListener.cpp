/*
 * Narrows equip events to one category, matched by id rather than by object, and passes them to a
 * one-argument hook that does nothing until overridden.
 */
#include "game/items/InventoryCategoryListener.h"

#include "game/items/ItemCategory.h"

namespace game {

void InventoryCategoryListener::OnEquip(IItemCategory* category, IInventoryItem* item) {
    if (category && m_weaponCategory && category->ID() == m_weaponCategory->ID()) OnEquip(item);
}

void InventoryCategoryListener::OnEquip(IInventoryItem*) {}

}  // namespace game
