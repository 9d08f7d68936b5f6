/*
 * Ties spawning to the match-start event: Awake registers the handler, and OnDestroy unregisters
 * with the same event, object and method, so the two must stay matched.
 */
#include "game/spawning/OnGameStartSpawner.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void OnGameStartSpawner::Awake() {
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &OnGameStartSpawner::OnStartGameSpawn);
}

void OnGameStartSpawner::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &OnGameStartSpawner::OnStartGameSpawn);
}

void OnGameStartSpawner::OnStartGameSpawn() { Spawn(); }

}  // namespace game
