#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace game {

class IItemType;

// An equipment slot. It is also an equality comparer of slots (nothing in the
// game compares through it: inventories key their slots by the object).
class IItemCategory {
public:
    virtual ~IItemCategory() = default;
    virtual const std::string& ID() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::vector<IItemType*> TargetTypes() const = 0;

    virtual bool Equals(const IItemCategory* x, const IItemCategory* y) const = 0;
    virtual size_t GetHashCode(const IItemCategory* category) const = 0;
};

}  // namespace game
