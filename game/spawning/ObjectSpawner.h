#pragma once
#include "game/spawning/SpawnerBase.h"

namespace game {

// Spawns its template when asked to from outside (a button, a trigger).
class ObjectSpawner : public SpawnerBase {
public:
    engine::Ref<engine::Prefab> m_template;
    const engine::Prefab* GetTemplate() override { return m_template.get(); }
};

}  // namespace game
