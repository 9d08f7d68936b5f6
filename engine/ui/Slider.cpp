#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamped(v);
    if (c == m_value) return;
    m_value = c;
    auto listeners = onValueChanged;
    for (auto& l : listeners)
        if (l) l(m_value);
}

void Slider::SetValueWithoutNotify(float v) { m_value = Clamped(v); }

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.f : (m_value - minValue) / (maxValue - minValue);
}

}  // namespace engine::ui
