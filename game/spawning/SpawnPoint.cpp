/*
 * Creates copies of a template at one transform's position and rotation, noting the engine time of
 * each spawn. Position, rotation and spawning all go through point(), which fills an unset
 * _transform with the object's own and keeps it for later calls.
 */
#include "game/spawning/SpawnPoint.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"

namespace game {

void SpawnPoint::Awake() { engine::SetLayer(gameObject(), kLayer); }

engine::Transform* SpawnPoint::point() {
    if (!_transform) _transform = engine::Ref<engine::Transform>(transform());
    return _transform.get();
}

engine::Vector3 SpawnPoint::Position() { return point()->position(); }
engine::Quaternion SpawnPoint::Rotation() { return point()->rotation(); }

engine::GameObject* SpawnPoint::Spawn(const engine::Prefab& templateObject) {
    m_lastSpawnTime = engine::Time::time();
    engine::Transform* at = point();
    return engine::Instantiate(templateObject, at->position(), at->rotation());
}

}  // namespace game
