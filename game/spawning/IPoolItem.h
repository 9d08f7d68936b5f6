#pragma once
#include <string>

namespace game {

// A pooled object: its kind, and how it goes back to the pool.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual std::string Type() const = 0;
    virtual void PoolDeactivate() = 0;
};

}  // namespace game
