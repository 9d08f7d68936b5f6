#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Lets pointer input hit the widgets of its canvas. While it is enabled,
// a pointer over one of those widgets counts as over the UI
// (EventSystem::IsPointerOverGameObject), so the scene ignores it, and
// widgets of canvases below it are not reached.
class GraphicRaycaster : public Component {
public:
    // When false, hits on this canvas still reach its widgets but do not count as blocking the scene.
    bool blocksSceneInput = true;
};

}  // namespace engine::ui
