#include "game/spawning/DestroyByTime.h"

#include "engine/core/Engine.h"

namespace game {

void DestroyByTime::Start() { Invoke("DestroyEffect", TimeToDestroy, [this] { DestroyEffect(); }); }

void DestroyByTime::DestroyEffect() { engine::Destroy(gameObject()); }

}  // namespace game
