#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

// A bar with a value between minValue and maxValue.
class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;

    float value() const { return m_value; }
    // Clamps to the range and tells the listeners when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 position of the value in the range.
    float normalizedValue() const;

    std::vector<std::function<void(float)>> onValueChanged;

private:
    float Clamped(float v) const;
    float m_value = 0.f;
};

}  // namespace engine::ui
