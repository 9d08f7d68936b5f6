/*
 * Joins the template a derived spawner names to the SpawnPoint on the same object, which is looked
 * up on first use and kept.
 */
#include "game/spawning/SpawnerBase.h"

#include "game/spawning/SpawnPoint.h"

namespace game {

SpawnPoint* SpawnerBase::spawnPoint() {
    if (!_spawnPoint) _spawnPoint = engine::Ref<SpawnPoint>(GetComponent<SpawnPoint>());
    return _spawnPoint.get();
}

engine::GameObject* SpawnerBase::Spawn() {
    if (!GetTemplate()) return nullptr;
    const engine::Prefab* chosen = GetTemplate();
    SpawnPoint* point = spawnPoint();
    // A weighted random spawner draws anew on the second call, so that answer needs its own null
    // check.
    if (!chosen || !point) return nullptr;
    return point->Spawn(*chosen);
}

}  // namespace game
