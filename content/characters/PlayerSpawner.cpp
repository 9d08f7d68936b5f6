/*
 * Instantiates the player prefab at the spawner's own position and rotation, then passes it to the
 * gameplay manager; with no manager, the character is still created.
 */
#include "content/characters/PlayerSpawner.h"

#include "content/characters/PlayerCharacter.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/match/GameplayManager.h"

namespace content {

using namespace engine;

void PlayerSpawner::Start() {
    Transform* here = transform();
    GameObject* player = Instantiate(PlayerCharacterPrefab(), here->position(), here->rotation());
    if (auto* gameplay = game::GameplayManager::Instance()) gameplay->OnSpawnPlayer(player);
}

}  // namespace content
