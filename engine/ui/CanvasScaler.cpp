#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // Blend in log space so doubling width and halving height cancel out.
    float lw = std::log2(float(Screen::width()) / referenceResolution.x);
    float lh = std::log2(float(Screen::height()) / referenceResolution.y);
    return std::pow(2.f, LerpUnclamped(lw, lh, Clamp01(matchWidthOrHeight)));
}

}  // namespace engine::ui
