#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Canvas;
}

namespace game {
class KillerFollowCinematic;
}

namespace content {

// Shows the end screen's canvas when a match ends and hides it when one
// starts (after the killer follow, when the player died). The objects stay
// active, so the ranking view keeps listening.
class EndScreenVisibility : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    void Awake() override;
    void OnDestroy() override;
    void OnEndGame();
    void OnStartGame();
    void Show();

private:
    engine::Ref<game::KillerFollowCinematic> m_cinematic;
};

}  // namespace content
