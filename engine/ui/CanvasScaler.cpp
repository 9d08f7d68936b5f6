#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const float w = float(Screen::width()) / referenceResolution.x;
    const float h = float(Screen::height()) / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w, h);
    // Blend in log space so doubling width and halving height cancel out.
    return std::pow(2.f, LerpUnclamped(std::log2(w), std::log2(h), Clamp01(matchWidthOrHeight)));
}

}  // namespace engine::ui
