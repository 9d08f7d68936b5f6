/*
 * Passes the touch area's pointer events on to a joystick object that is kept inactive between
 * touches. Start caches the two rects that a press needs to place the stick; without either of
 * them a press does nothing. A press activates the stick, and that active state is what lets later
 * drags and the release through.
 */
#include "game/character/RightStickController.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/character/Joystick.h"

namespace TopDownShooter {

using engine::ui::RectTransform;

void RightStickController::Start() {
    Joystick* stick = m_joystick.get();
    if (!stick) return;
    m_joystickTransform = engine::Ref<RectTransform>(stick->GetComponent<RectTransform>());
    // The press point is converted in the parent's space because anchoredPosition places the stick
    // relative to its parent.
    if (engine::Transform* parent = stick->transform()->parent())
        m_joystickParentTransform =
            engine::Ref<RectTransform>(engine::GetComponent<RectTransform>(parent->gameObject()));
    // Without pointer hits on its own circle the stick reads in centred mode.
    if (engine::ui::Image* circle = stick->JoystickOutCircle.get()) circle->raycastTarget = false;
    // Nothing to show until a finger lands.
    if (!stick->IsTouched) engine::SetActive(stick->gameObject(), false);
}

bool RightStickController::StickShown() const {
    Joystick* stick = m_joystick.get();
    return stick && engine::ActiveSelf(stick->gameObject());
}

void RightStickController::OnPointerDown(engine::ui::PointerEventData& eventData) {
    Joystick* stick = m_joystick.get();
    RectTransform* stickRect = m_joystickTransform.get();
    RectTransform* parentRect = m_joystickParentTransform.get();
    if (!stick || !stickRect || !parentRect) return;
    engine::Vector2 local{0};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, eventData.position,
                                                                              eventData.pressEventCamera(), local))
        return;
    stickRect->anchoredPosition = local;
    // The stick is moved before it is activated, so it never shows at its previous place. If the
    // conversion above fails, it stays hidden and the drags that follow are dropped.
    engine::SetActive(stick->gameObject(), true);
    stick->OnPointerDown(eventData);
}

void RightStickController::OnDrag(engine::ui::PointerEventData& eventData) {
    if (StickShown()) m_joystick->OnDrag(eventData);
}

void RightStickController::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (!StickShown()) return;
    // The joystick gets the release while still active; once hidden, StickShown is false and a
    // second release is ignored.
    m_joystick->OnPointerUp(eventData);
    engine::SetActive(m_joystick->gameObject(), false);
}

void RightStickController::OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) {
    // Without the threshold, dragging starts with the first small movement, so fine aiming is not
    // swallowed.
    eventData.useDragThreshold = false;
}

}  // namespace TopDownShooter
