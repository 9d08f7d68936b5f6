/*
 * Waits one physics step, then sets the flag that LoadingManager's LoadRoutine polls before hiding
 * its screen.
 */
#include "game/match/LoadingHider.h"

#include "game/match/LoadingManager.h"

namespace game {

void LoadingHider::Start() { StartCoroutine(Release()); }

engine::Routine LoadingHider::Release() {
    co_await engine::WaitForFixedUpdate{};
    if (LoadingManager* manager = LoadingManager::Instance()) manager->m_canContinue = true;
}

}  // namespace game
