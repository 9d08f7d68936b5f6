#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Lets pointer input hit the widgets of its canvas; while enabled over a
// full-screen widget it keeps that input from reaching the scene.
class GraphicRaycaster : public Component {
public:
    bool blocksSceneInput = true;
};

}  // namespace engine::ui
