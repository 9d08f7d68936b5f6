/*
 * Keeps a component subscribed to the player-spawn event from Awake until OnDestroy. The handler
 * is virtual, so registering the base's member pointer still reaches a derived override.
 */
#include "game/spawning/PlayerSpawnListenerBase.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void PlayerSpawnListenerBase::Awake() {
    EventHandler::RegisterEvent(EVENTS::SPAWN_PLAYER, this, &PlayerSpawnListenerBase::OnSpawnPlayer);
}

void PlayerSpawnListenerBase::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::SPAWN_PLAYER, this, &PlayerSpawnListenerBase::OnSpawnPlayer);
}

void PlayerSpawnListenerBase::OnSpawnPlayer(engine::GameObject*) {}

}  // namespace game
