/*
 * Polls the particle system every frame; while the reference yields no system, the object is left
 * alone.
 */
#include "game/feedback/AutoDestructShuriken.h"

#include "engine/core/SceneQueries.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using namespace engine;

void AutoDestructShuriken::Update() {
    ParticleSystem* system = particle.get();
    if (system && !system->IsAlive(true)) Destroy(gameObject());
}

}  // namespace game
