#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/Notification.h"

namespace game {

// The moment after the player's death: the cameras already trail the killer
// (the match's camera target); this opens the letterbox for `followSeconds`
// (CameraTriggerManager::OnFreezControl; the dead player's movement keeps its
// controls off when it closes) and then closes it and tells the end screen it
// may show.
class KillerFollowCinematic : public engine::Component {
public:
    float followSeconds = 2.5f;  // real seconds, whatever the match does to time
    TopDownShooter::Notification<> onFinished;

    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerDie();
    void OnStartGame();
    bool running() const { return m_running; }

private:
    engine::Routine Follow();
    void Finish();
    bool m_running = false;
};

}  // namespace game
