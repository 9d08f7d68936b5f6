#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace game {

// Shows `m_image` exactly while the toggle on the same object is off (the
// "muted" or "off" picture of a switch).
class ToggleImage : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_image;

    void Awake() override;
    void OnDestroy() override;
    void OnValueChanged(bool on);

private:
    engine::Ref<engine::ui::Toggle> m_toggle;
    int m_listener = 0;
};

}  // namespace game
