#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Something drawn in a rectangle of the UI: an image or a text. raycastTarget
// makes it catch the pointer. `tint` is the widget state colour (pressed,
// disabled...) that selectables apply on top of the colour game code sets.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
};

}  // namespace engine::ui
