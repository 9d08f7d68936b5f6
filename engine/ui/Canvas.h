#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a group of widgets; while disabled none of them is drawn.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

}  // namespace engine::ui
