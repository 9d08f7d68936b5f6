#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
struct Enabled {
    std::vector<Graphic*> graphics;
    uint64_t version = 0;
};
Enabled& Registry() {
    static Enabled registry;
    return registry;
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

const std::vector<Graphic*>& Graphic::enabledGraphics() { return Registry().graphics; }
uint64_t Graphic::targetsVersion() { return Registry().version + RaycastTargetFlag::changes(); }

void Graphic::OnEnable() {
    Enabled& r = Registry();
    if (m_enabledIndex >= 0) return;
    m_enabledIndex = static_cast<int32_t>(r.graphics.size());
    r.graphics.push_back(this);
    // Only a target coming or going changes the targets (labels come and go all match long).
    if (raycastTarget) ++r.version;
}

void Graphic::OnDisable() {
    Enabled& r = Registry();
    if (m_enabledIndex < 0) return;
    // Swap the last one into the freed slot: the list has no order to keep.
    Graphic* last = r.graphics.back();
    r.graphics[static_cast<size_t>(m_enabledIndex)] = last;
    last->m_enabledIndex = m_enabledIndex;
    r.graphics.pop_back();
    m_enabledIndex = -1;
    if (raycastTarget) ++r.version;
}

}  // namespace engine::ui
