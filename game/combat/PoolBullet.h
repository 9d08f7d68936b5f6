#pragma once
#include "engine/core/Object.h"
#include "game/spawning/PoolItemBase.h"

namespace engine {
class Rigidbody;
}

namespace TopDownShooter {

// A pooled projectile body; back in the pool it comes to rest so the next shot starts still.
class PoolBullet : public game::PoolItemBase {
public:
    engine::Ref<engine::Rigidbody> m_rigidbody;
    void OnDisable() override;
};

}  // namespace TopDownShooter
