#include "game/match/ToggleImage.h"

#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace game {

void ToggleImage::Awake() {
    engine::ui::Toggle* toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) toggle = engine::AddComponent<engine::ui::Toggle>(gameObject());  // it needs one to follow
    m_toggle = engine::Ref<engine::ui::Toggle>(toggle);
    m_listener = toggle->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); });
    // A toggle set while this slept (on a hidden screen) told no one: start from its state.
    OnValueChanged(toggle->isOn());
}

void ToggleImage::OnDestroy() {
    if (engine::ui::Toggle* toggle = m_toggle.get()) toggle->onValueChanged.RemoveListener(m_listener);
}

void ToggleImage::OnValueChanged(bool on) {
    if (engine::ui::Image* image = m_image.get()) image->SetEnabled(!on);
}

}  // namespace game
