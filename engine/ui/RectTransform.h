#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine::ui {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// Layout of a UI object inside its parent's rectangle: the anchors pick a
// point or an area of the parent (0..1 on each axis), sizeDelta adds to the
// anchored area's size, anchoredPosition moves the pivot from its anchor
// point. The object's Transform adds its local scale and its rotation about
// Z; its position is not used by UI layout.
//
// Units are canvas units (screen pixels divided by the canvas's scale
// factor); y points up.
class RectTransform : public Component {
public:
    bool IsBehaviour() const override { return false; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // This rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // The parent's layout rectangle (a canvas root has none).
    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the root canvas above (or on) this object

    // From this rect's space to the root canvas's space (origin at the canvas's pivot).
    Affine2D LocalToCanvas() const;
    // The corners (bottom-left, top-left, top-right, bottom-right) in screen pixels;
    // false when a world canvas has no camera or the rect is behind it.
    bool GetScreenCorners(Vector2 out[4]) const;
    // Corners in world space: world-space canvases only (overlay canvases give screen pixels, z 0).
    void GetWorldCorners(Vector3 out[4]) const;

    // Helpers for building layouts.
    void SetAnchors(const Vector2& min, const Vector2& max) { anchorMin = min, anchorMax = max; }
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.f);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

private:
    Vector2 ParentSize() const;
};

}  // namespace engine::ui
