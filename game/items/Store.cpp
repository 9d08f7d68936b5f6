/*
 * Looks up and counts the listed items, skipping null entries; ids match by text and the first
 * wins, while types match by object.
 */
#include "game/items/Store.h"

#include "game/items/DatabaseItem.h"

namespace game {

DatabaseItem* Store::GetItem(const std::string& id) const {
    for (DatabaseItem* item : m_inventoryItems)
        if (item && item->ID() == id) return item;
    return nullptr;
}

int Store::GetItemCount(const IItemType* type) const {
    int count = 0;
    for (DatabaseItem* item : m_inventoryItems)
        if (item && item->Type() == type) ++count;
    return count;
}

}  // namespace game
