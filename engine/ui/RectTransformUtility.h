#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

// Conversions between screen points and UI rectangles.
class RectTransformUtility {
public:
    // The screen point in the rectangle's own space (origin at its pivot).
    // `camera` is the canvas's event camera (nullptr for overlay canvases; the
    // canvas's own camera is used when a world canvas gets none). False when
    // the point's ray misses a world canvas's plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint, Camera* camera = nullptr);
};

}  // namespace engine::ui
