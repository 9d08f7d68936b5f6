/*
 * Keeps the list of enabled canvases and answers the questions other UI code asks of a canvas: its
 * scale, whether it is nested, and which camera its pointer tests use.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> v;
    return v;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }
void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// A disabled scaler is ignored, and world canvases never consult one. An override of zero or less
// counts as 1.
float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            return scaler->ScaleFactor();
    return scaleFactorOverride > 0.f ? scaleFactorOverride : 1.f;
}

// The walk starts at the parent, so the object's own canvas doesn't count against it.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return worldCamera ? worldCamera : Camera::main();
}

}  // namespace engine::ui
