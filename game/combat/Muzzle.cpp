/*
 * Fades a flash by rewriting vertex colours. Init gathers the child meshes with a colour buffer
 * for each, Play stores the start time and rolls the target, and Update blends from m_color to
 * m_endColor by the time passed since then.
 */
#include "game/combat/Muzzle.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace TopDownShooter {

void Muzzle::Init() {
    m_colors.clear();
    m_meshOwners.clear();
    for (engine::MeshFilter* filter : engine::GetComponentsInChildren<engine::MeshFilter>(gameObject(), true)) {
        engine::Mesh* mesh = filter->mesh();  // this object's own copy
        if (!mesh) continue;
        // Both lists grow together, past the null check, so an index means the same mesh in each;
        // SetColor relies on that.
        m_colors.emplace_back(static_cast<size_t>(mesh->vertexCount()), m_endColor);
        mesh->SetColors(m_colors.back());
        m_meshOwners.emplace_back(filter);
    }
}

void Muzzle::OnEnable() {
    if (!m_isFirstEnable) {
        m_isFirstEnable = true;  // the flash made with the weapon does not fire at once
        return;
    }
    Play();
}

void Muzzle::Play() {
    m_timer = engine::Time::time();
    if (engine::Transform* target = m_target.get())
        target->SetLocalEulerAngles({0, 0, engine::Random::Cosmetic().value() * 360.f});
}

void Muzzle::SetColor(const engine::Color& color) {
    for (size_t i = 0; i < m_meshOwners.size(); ++i) {
        auto* filter = static_cast<engine::MeshFilter*>(m_meshOwners[i].get());
        if (!filter) continue;
        std::fill(m_colors[i].begin(), m_colors[i].end(), color);
        if (engine::Mesh* mesh = filter->mesh()) mesh->SetColors(m_colors[i]);
    }
}

void Muzzle::Update() {
    // With the default 0.1 s, a flash 0.05 s old has t = 0.5, halfway between the two colours.
    float t = engine::InverseLerp(m_timer, m_timer + m_duration, engine::Time::time());
    SetColor(engine::Lerp(m_color, m_endColor, t));
}

}  // namespace TopDownShooter
