#pragma once
#include "game/spawning/SpawnerBase.h"

namespace game {

// Spawns its template every time a match starts ("START_GAME_EVENT").
class OnGameStartSpawner : public SpawnerBase {
public:
    engine::Ref<engine::Prefab> m_template;
    const engine::Prefab* GetTemplate() override { return m_template.get(); }

    void Awake() override;      // kinds that override call this first
    void OnDestroy() override;  // kinds that override call this first
    virtual void OnStartGameSpawn();
};

}  // namespace game
