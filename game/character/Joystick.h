#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class Image;
}

namespace TopDownShooter {

// A touch stick on the HUD. The base circle's rectangle is the stick's frame;
// the knob follows the finger inside it. When the circle catches the pointer
// itself the stick is anchored (the fixed left stick, whose circle has its
// pivot in a corner); otherwise it is centred (the floating right stick,
// moved under the finger by RightStickController). The outputs are not
// limited to 1: a finger beyond the rim gives more, the knob stays on the rim.
class Joystick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IInitializePotentialDragHandler {
public:
    bool IsTouched = false;
    engine::Ref<engine::ui::Image> JoystickOutCircle;
    engine::Ref<engine::ui::Image> Stick;
    float Horizontal = 0.f;
    float Vertical = 0.f;
    engine::Vector3 InputDirection{0};
    float Threshold = 0.1f;  // dead zone of each output axis

    void Start() override;

    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // The stick follows the finger from the first pixel.
    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;

private:
    engine::Vector2 _position{0};
};

}  // namespace TopDownShooter
