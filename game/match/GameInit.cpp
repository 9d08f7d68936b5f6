/*
 * Starts the game's first scene change, to the menu.
 */
#include "game/match/GameInit.h"

#include "game/match/LoadingManager.h"

namespace game {

void GameInit::Start() {
    if (LoadingManager* manager = LoadingManager::Instance()) manager->LoadMenuScene();
}

}  // namespace game
