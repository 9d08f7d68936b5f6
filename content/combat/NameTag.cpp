#include "content/combat/NameTag.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/character/PlayerController.h"

namespace content {

void NameTag::LateUpdate() {
    KeepReadable();
    if (m_named) return;
    // The roster names a bot after it is built; the name is read once it is there.
    TopDownShooter::PlayerController* owner = character.get();
    engine::ui::Text* label = m_label.get();
    if (!owner || !label) return;
    const std::string& id = owner->ID();
    if (id.empty()) return;
    label->text = id;
    m_named = true;
}

void NameTag::KeepReadable() {
    engine::ui::Text* label = m_label.get();
    engine::Camera* camera = engine::Camera::main();
    if (!label || !camera) return;
    engine::Transform* t = transform();
    if (m_baseScale <= 0.f) m_baseScale = t->localScale().x;
    // The name's line, a font size tall in canvas units, measured on screen at the authored size.
    const float line = static_cast<float>(label->fontSize) * m_baseScale;
    const engine::Vector3 foot = t->position();
    const engine::Vector3 a = camera->WorldToScreenPoint(foot);
    const engine::Vector3 b = camera->WorldToScreenPoint(foot + camera->transform()->up() * line);
    if (a.z <= 0.f || b.z <= 0.f) return;  // behind the camera
    const float pixels = glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
    if (pixels <= 0.f) return;
    m_growth = std::clamp(minTextPixels / pixels, 1.f, maxGrowth);
    t->SetLocalScale(engine::Vector3(m_baseScale * m_growth));
}

}  // namespace content
