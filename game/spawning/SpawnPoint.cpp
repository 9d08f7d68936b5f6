/*
 * Decides where copies appear and makes them there. Position, rotation and spawning go through
 * point(), which falls back to the object's own transform and stores it in the authored field.
 */
#include "game/spawning/SpawnPoint.h"

#include "engine/core/Engine.h"

namespace game {

void SpawnPoint::Awake() { gameObject()->SetLayer(kLayer); }

engine::Transform* SpawnPoint::point() {
    if (!_transform) _transform = engine::Ref<engine::Transform>(transform());
    return _transform.get();
}

engine::Vector3 SpawnPoint::Position() { return point()->position(); }
engine::Quaternion SpawnPoint::Rotation() { return point()->rotation(); }

engine::GameObject* SpawnPoint::Spawn(const engine::Prefab& templateObject) {
    // Taken before the copy is made, so it records the attempt itself.
    m_lastSpawnTime = engine::Time::time();
    engine::Transform* at = point();
    return engine::Instantiate(templateObject, at->position(), at->rotation());
}

}  // namespace game
