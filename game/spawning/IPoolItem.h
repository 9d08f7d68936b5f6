#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// A pooled object: its kind, and how it goes back to the pool.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual const std::string& Type() const = 0;
    virtual void PoolDeactivate() = 0;
    // The scene object the pool hides and hands out for this item.
    virtual engine::GameObject* PoolObject() const = 0;
};

}  // namespace game
