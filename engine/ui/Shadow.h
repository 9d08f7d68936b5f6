#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Draws the graphics of its object once more, offset and in effectColor,
// behind them: drop shadows for titles and labels over the scene. With
// outline set the copy is drawn on all four sides.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool outline = false;
};

}  // namespace engine::ui
