#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {
class PoolManager;
}

namespace TopDownShooter {

class HitPoint;

// Throws pooled debris out of a destructible object: a few fragments on each
// hit, all of its fragment kinds on death.
class ExplosionController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Prefab>> Parts;  // fragment templates; each name is a pool kind
    float Force = 10.f;
    float Torque = 5.f;
    engine::Color Color{1, 1, 1, 1};
    float Height = 1.f;
    float Width = 5.f;
    float Length = 10.f;

    void Awake() override;
    void OnDestroy() override;
    engine::Transform* GetTransform();

    void Explosion(std::string killerId);
    void SmallExplosion(int amount);
    // Fragments thrown so far (tests, tools).
    int fragmentsThrown() const { return m_thrown; }

private:
    void CreatePart(const engine::Prefab& templateObject);
    game::PoolManager* poolManager();

    engine::Ref<HitPoint> m_hitPoint;
    engine::Ref<game::PoolManager> m_poolManager;
    engine::Transform* m_transform = nullptr;
    int m_thrown = 0;
    int m_nextPart = 0;  // which of the parts a small blast throws next
};

}  // namespace TopDownShooter
