#pragma once
#include <string>
#include <vector>

namespace game {

class IItem;

// A list of items kept somewhere of its own (see ItemStorage).
class IItemStorage {
public:
    virtual ~IItemStorage() = default;
    virtual const std::string& ID() const = 0;
    virtual std::vector<IItem*>& Items() = 0;
    virtual bool Save() = 0;
    virtual bool Load() = 0;
};

}  // namespace game
