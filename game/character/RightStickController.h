#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace TopDownShooter {

class Joystick;

// The right-hand touch area of the HUD: the aiming stick appears centred
// where the finger lands, follows it while it drags and disappears when it
// lifts.
class RightStickController : public engine::Component,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IInitializePotentialDragHandler {
public:
    engine::Ref<Joystick> m_joystick;

    void Start() override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;

private:
    bool StickShown() const;

    engine::Ref<engine::ui::RectTransform> m_joystickTransform;
    engine::Ref<engine::ui::RectTransform> m_joystickParentTransform;
};

}  // namespace TopDownShooter
