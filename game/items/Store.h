#pragma once
#include "game/items/IStore.h"

namespace game {

// An authored list of items (the screens list the database's items by type; nothing refers to a Store yet).
class Store : public IStore {
public:
    std::vector<DatabaseItem*> m_inventoryItems;

    const std::vector<DatabaseItem*>& Items() const override { return m_inventoryItems; }
    DatabaseItem* GetItem(const std::string& id) const override;
    int GetItemCount(const IItemType* type) const override;
};

}  // namespace game
