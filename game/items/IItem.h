/*
 * Read-only contract of an item: its id, its name and its type object.
 */
#pragma once
#include <string>

namespace game {

class IItemType;

class IItem {
public:
    virtual ~IItem() = default;
    virtual const std::string& ID() const = 0;
    virtual const std::string& Name() const = 0;
    virtual IItemType* Type() const = 0;
};

}  // namespace game
