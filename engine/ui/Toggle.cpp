/*
 * Keeps an on/off state and its graphic in step: a left click flips the state through SetIsOn,
 * which updates the graphic before telling the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the value it already has notifies nobody.
    if (m_isOn == on) return;
    m_isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(m_isOn);
}

}  // namespace engine::ui
