/*
 * Spawns the player's character, tells the current match about it, then applies the starting
 * camera zone; without a character neither later step runs.
 */
#include "game/spawning/PlayerSpawner.h"

#include "engine/core/Transform.h"
#include "game/core/IMatch.h"

namespace game {

engine::GameObject* PlayerSpawner::SpawnPlayer() {
    engine::GameObject* player = Spawn();
    if (!player) return nullptr;
    if (IMatch* match = IMatch::Current()) match->OnSpawnPlayer(player);
    if (PathTrigger* zone = m_trigger.get()) zone->Apply(Side);
    return player;
}

}  // namespace game
