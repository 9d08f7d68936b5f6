#include "content/combat/ReadableOnScreen.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace content {

void ReadableOnScreen::LateUpdate() {
    engine::ui::Text* text = label.get();
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* t = target ? target.get() : transform();
    if (!text || !camera || !t) return;
    if (m_baseScale <= 0.f) m_baseScale = t->localScale().x;
    // The label's line, a font size tall in its own units, measured on screen at the authored size.
    const float line = static_cast<float>(text->fontSize) * text->transform()->lossyScale().y / m_growth;
    const engine::Vector3 at = text->transform()->position();
    const engine::Vector3 a = camera->WorldToScreenPoint(at);
    const engine::Vector3 b = camera->WorldToScreenPoint(at + camera->transform()->up() * line);
    if (a.z <= 0.f || b.z <= 0.f) return;  // behind the camera
    const float pixels = glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
    if (pixels <= 0.f) return;
    m_growth = std::clamp(minTextPixels / pixels, 1.f, maxGrowth);
    t->SetLocalScale(engine::Vector3(m_baseScale * m_growth));
}

}  // namespace content
