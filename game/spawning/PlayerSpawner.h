#pragma once
#include "engine/core/Object.h"
#include "game/camera/PathTrigger.h"
#include "game/spawning/SpawnerBase.h"

namespace game {

// One of the places the player's character may enter the arena, allowed from
// an account level on. Creates the character from the template it is given.
class PlayerSpawner : public SpawnerBase {
public:
    int MinimalAccountLevel = 0;
    engine::Ref<engine::Prefab> m_playerTemplate;
    // The camera zone the player starts in: its camera for `Side` goes live
    // at once (a cut) when the player is in; unset: the camera is left as it is.
    engine::Ref<PathTrigger> m_trigger;
    PathTrigger::Side Side = PathTrigger::Side::Top;

    const engine::Prefab* GetTemplate() override { return m_playerTemplate.get(); }
    // Spawns the character and hands it to the match; nullptr without a template.
    engine::GameObject* SpawnPlayer();
};

}  // namespace game
