#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace content {

// Shows the match time left ("GAMEPLAY_TIMER") as minutes and seconds.
class MatchTimerLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    void OnTimer(float secondsLeft);
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace content
