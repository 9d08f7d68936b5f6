/*
 * Shows the weapon message event as a line of text on a plate and counts down to hide it. Show
 * refills the remaining time, Update spends it, and that one number also sets the opacity and
 * tells whether a message is up.
 */
#include "content/hud/HudToast.h"

#include <algorithm>

#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Text.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

using game::EventHandler;
using game::EVENTS;

void HudToast::Awake() {
    EventHandler::RegisterEvent(EVENTS::PLAYER_WEAPON_MESSAGE, this, &HudToast::Show);
    if (engine::GameObject* backing = plate.get()) engine::SetActive(backing, false);
}

void HudToast::OnDestroy() { EventHandler::UnregisterEvent(EVENTS::PLAYER_WEAPON_MESSAGE, this, &HudToast::Show); }

// Restores full opacity and the full time, so a message arriving mid-fade is as readable as the
// first.
void HudToast::Show(std::string message) {
    if (engine::ui::Text* label = Label.get()) {
        label->text = std::move(message);
        label->color.a = 1.f;
    }
    if (engine::GameObject* backing = plate.get()) engine::SetActive(backing, true);
    m_timeLeft = showSeconds;
}

const std::string& HudToast::message() const {
    static const std::string none;
    const engine::ui::Text* label = Label.get();
    return label ? label->text : none;
}

// Real time: a message read during a pause must still go away.
void HudToast::Update() {
    if (m_timeLeft <= 0.f) return;
    m_timeLeft -= engine::Time::unscaledDeltaTime();
    // With the default 0.5 s fade, 2.5 s left clamps to 1, and 0.25 s left gives 0.5.
    if (engine::ui::Text* label = Label.get()) label->color.a = std::clamp(m_timeLeft / fadeSeconds, 0.f, 1.f);
    if (m_timeLeft <= 0.f)
        if (engine::GameObject* backing = plate.get()) engine::SetActive(backing, false);
}

}  // namespace content
