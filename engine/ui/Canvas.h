#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a group of widgets; while disabled none of them is drawn or hit.
// Overlay canvases cover the screen (in canvas units: pixels divided by the
// scale factor) and draw over the scene, higher sortingOrder on top. World
// canvases lie in their object's XY plane, sized by their RectTransform; they
// are drawn over the 3D picture (not hidden by walls), far ones first, and
// under every overlay.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Camera that sees a world canvas (hit tests and drawing); nullptr: the main camera.
    Camera* worldCamera = nullptr;

    // Pixels per canvas unit: the CanvasScaler's when there is one, else scaleFactorOverride (1).
    float scaleFactor() const;
    float scaleFactorOverride = 1.f;
    bool isRootCanvas() const;
    Camera* eventCamera() const;  // nullptr for overlay canvases

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
