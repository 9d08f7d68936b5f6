#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/spawning/IPoolItem.h"

namespace game {

class PoolManager;

// Base of every pooled kind: knows the pool it came from and goes back to it.
class PoolItemBase : public engine::Component, public IPoolItem {
public:
    const std::string& Type() const override;
    void PoolDeactivate() override;
    engine::GameObject* PoolObject() const override { return gameObject(); }
    void Awake() override;      // kinds that override call this first
    void OnDestroy() override;  // kinds that override call this first

protected:
    engine::Ref<PoolManager> m_poolManager;
};

}  // namespace game
