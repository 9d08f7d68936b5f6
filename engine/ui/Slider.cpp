/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle along one
 * axis. Pointer input runs the other way: a position becomes a fraction of the travel area, then a
 * value, and ends in SetValue(), which redraws and notifies only on a change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, so a range with minValue above maxValue is sorted
    // first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamped(v);
    // Compared after clamping and rounding: with whole numbers, 3.2 followed by 3.4 stays at 3 and
    // notifies nobody.
    if (c == m_value) return;
    // Stored and drawn before the listeners run, so they read the new value.
    m_value = c;
    UpdateVisuals();
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A reversed range works: value 8 between 10 and 0 gives
    // 0.2.
    return maxValue == minValue ? 0.f : (m_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Range or direction may have been changed directly.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Clamped because the limits may have moved past the stored value, which isn't adjusted here.
    const float t = Clamp01(normalizedValue());
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin, mx = fill->anchorMax;
        // At 0.3 a forward fill spans 0 to 0.3 and a reversed one 0.7 to 1; the other axis keeps
        // its anchors.
        if (reverse) mn[axis] = 1.f - t, mx[axis] = 1.f;
        else mn[axis] = 0.f, mx[axis] = t;
        fill->anchorMin = mn, fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn = handle->anchorMin, mx = handle->anchorMax;
        float at = reverse ? 1.f - t : t;
        mn[axis] = mx[axis] = at;
        handle->anchorMin = mn, handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(PointerEventData& e) {
    // The value follows the pointer across the area the fill (or the handle) moves in.
    RectTransform* area = nullptr;
    // The parent is measured because the fill's own rectangle changes with the value.
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area)
        if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    // The press camera serves the whole drag, even when the pointer passes over another canvas.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local))
        return;
    Rect r = area->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // A 200-wide area with a central pivot starts at -100, so local x -40 gives 0.3. Positions
    // past the ends are clamped in SetNormalizedValue().
    float t =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.f) : (r.width > 0 ? (local.x - r.x) / r.width : 0.f);
    SetNormalizedValue(reverse ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !IsInteractable()) return;
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    SetFromPointer(e);
}

// With the threshold off, small movements after the press count as dragging too.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine::ui
