#pragma once
#include <algorithm>
#include <vector>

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

    // The enabled raycasters on active objects: a handful, where canvases are many.
    static const std::vector<GraphicRaycaster*>& enabledRaycasters() { return Enabled(); }
    // The enabled raycaster on `go`, or nullptr.
    static GraphicRaycaster* EnabledOn(const GameObject* go) {
        for (GraphicRaycaster* r : Enabled())
            if (r->gameObject() == go) return r;
        return nullptr;
    }

    void OnEnable() override { Enabled().push_back(this); }
    void OnDisable() override {
        auto& v = Enabled();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

private:
    static std::vector<GraphicRaycaster*>& Enabled() {
        static std::vector<GraphicRaycaster*> v;
        return v;
    }
};

}  // namespace engine::ui
