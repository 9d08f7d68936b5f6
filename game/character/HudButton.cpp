/*
 * Uses m_held so that one press gets one onRelease, whether the pointer lifts or the button is
 * disabled first; the flag clears before the event fires.
 */
#include "game/character/HudButton.h"

#include "engine/core/Object.h"

namespace TopDownShooter {

void HudButton::OnPointerDown(engine::ui::PointerEventData&) {
    m_held = true;
    onPress.Invoke();
}

void HudButton::OnPointerUp(engine::ui::PointerEventData&) {
    if (!m_held) return;
    m_held = false;
    onRelease.Invoke();
}

void HudButton::OnDisable() {
    if (!m_held) return;
    m_held = false;
    onRelease.Invoke();
}

}  // namespace TopDownShooter
