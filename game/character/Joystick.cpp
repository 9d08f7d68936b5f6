/*
 * Turns a pointer position into two axis values and a knob position. A press goes through the same
 * path as a drag: the screen point is mapped into the circle's rectangle, scaled by its size and
 * recentred so that the rim lies at 1. Release puts the outputs and the knob back to zero.
 */
#include "game/character/Joystick.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace TopDownShooter {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

void Joystick::Start() {
    if (!JoystickOutCircle) engine::Log::Error("Missing JoystickOutCircle image");
    if (!Stick) engine::Log::Error("Missing Stick image");
    InputDirection = Vector3(0);
}

void Joystick::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::Image* circle = JoystickOutCircle.get();
    engine::ui::Image* knob = Stick.get();
    if (!circle || !knob) return;
    auto* circleRect = circle->GetComponent<RectTransform>();
    auto* knobRect = knob->GetComponent<RectTransform>();
    if (!circleRect || !knobRect) return;
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(circleRect, eventData.position,
                                                                              eventData.pressEventCamera(), _position))
        return;
    const engine::Rect r = circleRect->rect();
    // A rectangle without area would make the divisions below fail, so the earlier outputs stay.
    if (r.width <= 0.f || r.height <= 0.f) return;
    _position.x /= r.width;
    _position.y /= r.height;

    if (circle->raycastTarget) {
        // Anchored: the pivot sits on a corner, so the centre is half a size away from it.
        const Vector2 pivot = circleRect->pivot;
        // With pivot (1, 0), x runs from -1 to 0 and y from 0 to 1 across the rectangle; 2x + 1
        // and 2y - 1 both give -1 to 1.
        const float sx = std::fabs(pivot.x - 1.f) < 0.01f ? 1.f : -1.f;
        const float sy = std::fabs(pivot.y - 1.f) < 0.01f ? 1.f : -1.f;
        Horizontal = 2.f * _position.x + sx;
        Vertical = 2.f * _position.y + sy;
    } else {
        Horizontal = 2.f * _position.x;
        Vertical = 2.f * _position.y;
    }

    InputDirection = Vector3(Horizontal, Vertical, 0.f);
    if (engine::Magnitude(InputDirection) > 1.f) InputDirection = engine::Normalized(InputDirection);
    knobRect->anchoredPosition = Vector2(InputDirection.x * r.width / 3.f, InputDirection.y * r.height / 3.f);

    // Applied after the knob is placed: at 0.05 the axis reads 0, yet the knob and InputDirection
    // still show the small offset.
    if (std::fabs(Horizontal) < Threshold) Horizontal = 0.f;
    if (std::fabs(Vertical) < Threshold) Vertical = 0.f;
}

void Joystick::OnPointerDown(engine::ui::PointerEventData& eventData) {
    // Sets the outputs before IsTouched, so a touch without movement already has a direction.
    OnDrag(eventData);
    IsTouched = true;
}

void Joystick::OnPointerUp(engine::ui::PointerEventData&) {
    InputDirection = Vector3(0);
    Horizontal = 0.f;
    Vertical = 0.f;
    if (engine::ui::Image* knob = Stick.get())
        if (auto* knobRect = knob->GetComponent<RectTransform>()) knobRect->anchoredPosition = Vector2(0);
    IsTouched = false;
}

void Joystick::OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace TopDownShooter
