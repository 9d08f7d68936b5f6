/*
 * Keeps a text in step with the match timer event from Awake until the component is destroyed.
 */
#include "content/scenes/MatchTimerLabel.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

void MatchTimerLabel::Awake() {
    game::EventHandler::RegisterEvent(game::EVENTS::GAMEPLAY_TIMER, this, &MatchTimerLabel::OnTimer);
    // Gives the text a value before the first timer event arrives.
    OnTimer(0.f);
}

void MatchTimerLabel::OnDestroy() { game::EventHandler::UnregisterEvent(game::EVENTS::GAMEPLAY_TIMER, this, &MatchTimerLabel::OnTimer); }

void MatchTimerLabel::OnTimer(float secondsLeft) {
    engine::ui::Text* text = label.get();
    // Without a label the event is ignored.
    if (!text) return;
    // Whole seconds rounded up, so the clock reads 00:00 only when the time is out.
    int s = static_cast<int>(std::ceil(std::max(0.f, secondsLeft)));
    char buf[16];
    // 59.2 seconds left become 60 and read 01:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    text->text = buf;
}

}  // namespace content
