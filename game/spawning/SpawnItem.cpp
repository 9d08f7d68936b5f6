/*
 * Keeps one pick-up in place: the countdown runs only while no live copy exists, then Spawn makes
 * the next one and the timer starts over.
 */
#include "game/spawning/SpawnItem.h"

#include "engine/core/Engine.h"

namespace game {

void SpawnItem::FixedUpdate() {
    // A copy that is being destroyed counts as taken already.
    engine::GameObject* current = _currentItem.get();
    if (current && !current->destroyRequested()) return;
    _spawnTime -= engine::Time::fixedDeltaTime();
    if (_spawnTime <= 0.f) {
        _spawnTime = kRespawnTime;
        Spawn();
    }
}

void SpawnItem::Spawn() {
    // FixedUpdate gets here only with no copy or with one already marked for destruction, so a
    // live pick-up is not replaced.
    if (engine::GameObject* old = _currentItem.get()) engine::Destroy(old);
    _currentItem.reset();
    const engine::Prefab* item = Item.get();
    // Without an Item the handle stays empty, and the countdown runs again.
    if (!item) return;
    _currentItem =
        engine::Ref<engine::GameObject>(engine::Instantiate(*item, transform()->position(), transform()->rotation()));
}

}  // namespace game
