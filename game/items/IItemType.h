/*
 * Read-only contract of an item type, which Inventory and Store match by pointer.
 */
#pragma once
#include <string>

namespace game {

class IItemType {
public:
    virtual ~IItemType() = default;
    virtual const std::string& ID() const = 0;
    virtual const std::string& Name() const = 0;
};

}  // namespace game
