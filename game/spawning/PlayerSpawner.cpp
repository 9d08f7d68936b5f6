#include "game/spawning/PlayerSpawner.h"

#include "game/match/GameplayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::GameObject* PlayerSpawner::SpawnPlayer() {
    engine::GameObject* player = Spawn();
    if (!player) return nullptr;
    if (GameplayManager* match = GameplayManager::Instance()) match->OnSpawnPlayer(player);
    if (PathTrigger* zone = m_trigger.get()) zone->Apply(Side);
    return player;
}

}  // namespace game
