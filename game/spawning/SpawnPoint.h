#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/core/Layers.h"

namespace game {

// Where a spawner's copies appear: its own transform, or an authored one.
class SpawnPoint : public engine::Component {
public:
    static constexpr int kLayer = Layers::SpawnPoints;

    engine::Ref<engine::Transform> _transform;  // authored; the point's own transform when unset

    void Awake() override;

    // Creates a copy of the template at the point and notes the time.
    engine::GameObject* Spawn(const engine::Prefab& templateObject);
    engine::Vector3 Position();
    engine::Quaternion Rotation();
    // Engine time of the last spawn here; 0 before the first.
    float LastSpawnTime() const { return m_lastSpawnTime; }

private:
    engine::Transform* point();
    float m_lastSpawnTime = 0.f;
};

}  // namespace game
