#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {
class PoolManager;
}

namespace TopDownShooter {

class PoolBullet;

// The damage a body carries (a projectile, a flame): who fired it, how hard
// and how wide it hits. On its first solid contact it shows the impact,
// deals area damage and goes back to the pool.
class Damage : public engine::Component {
public:
    float ExplosionRadius = 0.f;
    int DamagePower = 0;
    engine::Ref<engine::Prefab> BulletImpact;
    std::string playerID;
    bool AutoDestroy = true;
    engine::Ref<PoolBullet> m_poolBullet;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Transform* m_tranform = nullptr;
    engine::Ref<game::PoolManager> m_poolManager;
};

}  // namespace TopDownShooter
