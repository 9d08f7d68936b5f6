#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour without one) stretched over the rectangle.
// Sliced keeps the sprite's border unstretched; Filled shows only
// fillAmount of it, from fillOrigin (0 left/bottom, 1 right/top for the
// straight fills; for the radial fill 0 bottom, 1 right, 2 top, 3 left).
class Image : public Graphic {
public:
    Sprite* sprite = nullptr;  // registered sprites live for the whole run
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
};

}  // namespace engine::ui
