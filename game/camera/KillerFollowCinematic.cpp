/*
 * The player's death starts a timed routine and freezes control; the routine's end, a new match or
 * disabling the component leads to Finish. m_running pairs each freeze with one release, since the
 * handlers check it before acting.
 */
#include "game/camera/KillerFollowCinematic.h"

#include "engine/core/SceneQueries.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void KillerFollowCinematic::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::PLAYER_DIE_EVENT, this, &KillerFollowCinematic::OnPlayerDie);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &KillerFollowCinematic::OnStartGame);
}

void KillerFollowCinematic::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::PLAYER_DIE_EVENT, this, &KillerFollowCinematic::OnPlayerDie);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &KillerFollowCinematic::OnStartGame);
    // Disabled midway, it must still send the release, or control would stay frozen.
    if (m_running) Finish();
}

void KillerFollowCinematic::OnPlayerDie() {
    // A second death during the run would freeze again and start a second routine.
    if (m_running) return;
    m_running = true;
    CameraTriggerManager::OnFreezControl.Invoke(true);
    StartCoroutine(Follow());
}

// A new match while the bars are open closes them at once.
void KillerFollowCinematic::OnStartGame() {
    if (!m_running) return;
    // The waiting routine has to go first, or it would wake later and call Finish a second time.
    StopAllCoroutines();
    Finish();
}

engine::Routine KillerFollowCinematic::Follow() {
    co_await engine::WaitForSecondsRealtime{followSeconds};
    Finish();
}

void KillerFollowCinematic::Finish() {
    // Cleared before the notifications, so a listener that asks running() already gets false.
    m_running = false;
    CameraTriggerManager::OnFreezControl.Invoke(false);
    onFinished.Invoke();
}

}  // namespace game
