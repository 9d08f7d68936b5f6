/*
 * Lets callers take a pooled object by its kind and hand the item back without knowing the pool
 * behind it.
 */
#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class IPoolItem;

class IPool {
public:
    virtual ~IPool() = default;
    virtual engine::GameObject* GetPoolItem(const std::string& type) = 0;
    virtual void DeactivatePoolItem(IPoolItem* item) = 0;
};

}  // namespace game
