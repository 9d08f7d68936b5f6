#pragma once
#include <string>
#include <vector>

namespace game {

class DatabaseItem;
class IItemType;

// A list of items offered together.
class IStore {
public:
    virtual ~IStore() = default;
    virtual const std::vector<DatabaseItem*>& Items() const = 0;
    virtual DatabaseItem* GetItem(const std::string& id) const = 0;
    virtual int GetItemCount(const IItemType* type) const = 0;
};

}  // namespace game
