/*
 * Destroys its own object through a call delayed by TimeToDestroy, scheduled in Start.
 */
#include "game/spawning/DestroyByTime.h"

#include "engine/core/SceneQueries.h"

namespace game {

void DestroyByTime::Start() {
    Invoke("DestroyEffect", TimeToDestroy, [this] { DestroyEffect(); });
}

void DestroyByTime::DestroyEffect() { engine::Destroy(gameObject()); }

}  // namespace game
