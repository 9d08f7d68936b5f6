#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {

class SpawnPoint;

// Base of the spawners: copies the template it names at the SpawnPoint of its own object.
class SpawnerBase : public engine::Component {
public:
    // The template to copy, or nullptr.
    virtual const engine::Prefab* GetTemplate() = 0;
    // The new copy, or nullptr when there is no template or no spawn point.
    // The template is asked twice; the second answer is the one copied.
    virtual engine::GameObject* Spawn();

protected:
    SpawnPoint* spawnPoint();
    engine::Ref<SpawnPoint> _spawnPoint;
};

}  // namespace game
