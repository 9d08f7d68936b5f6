#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar with a value between minValue and maxValue. The fill rectangle is
// stretched from the start to the value and the handle sits at the value;
// pressing or dragging on the slider moves the value when it is interactable.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return m_value; }
    // Clamps to the range and tells the listeners when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 position of the value in the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void Awake() override;
    void LateUpdate() override;
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float Clamped(float v) const;
    void SetFromPointer(PointerEventData& eventData);
    float m_value = 0.f;
};

}  // namespace engine::ui
