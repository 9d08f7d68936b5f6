#pragma once
#include <functional>

#include "game/spawning/SpawnerBase.h"

namespace game {

// One of the places the player's character may enter the arena, allowed from
// an account level on. Creates the character from the template it is given.
class PlayerSpawner : public SpawnerBase {
public:
    int MinimalAccountLevel = 0;
    engine::Ref<engine::Prefab> m_playerTemplate;
    // The camera zone to make live for `Side` once the player is in (the
    // zone's Apply(Side)); unset: the camera is left as it is.
    std::function<void(int side)> m_trigger;
    int Side = 0;  // Top 0, Bottom 1, Left 2, Right 3

    const engine::Prefab* GetTemplate() override { return m_playerTemplate.get(); }
    // Spawns the character and hands it to the match; nullptr without a template.
    engine::GameObject* SpawnPlayer();
};

}  // namespace game
