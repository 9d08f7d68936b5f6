#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// MatchWidthOrHeight follows matchWidthOrHeight; Expand scales by the side
// that fits, so the whole reference area is always on the screen (a phone
// held sideways shows more width, never less height).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// Scales an overlay canvas to the screen: with ScaleWithScreenSize a layout
// made for referenceResolution keeps its proportions on any window or phone,
// matching the width (0), the height (1) or a blend of the two, or expanding.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;  // ConstantPixelSize
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    float ScaleFactor() const;
};

}  // namespace engine::ui
