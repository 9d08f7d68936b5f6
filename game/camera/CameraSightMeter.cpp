/*
 * Measures how long solid scenery hides the followed character. Sample casts a line to the chest
 * through SolidBlocker, which asks DrawnSeeThrough about the objects it meets, and adds hidden
 * frames to the running stretch. A clear frame closes that stretch through Skip, the same way as a
 * frame without a character.
 */
#include "game/camera/CameraSightMeter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Layers.h"

namespace game {

using engine::Vector3;

void CameraSightMeter::Sample(const Vector3& eye, const engine::Transform& character, float dt) {
    ++m_frames;
    const Vector3 chest = character.position() + engine::Vec3::up * chestHeight;
    if (!SolidBlocker(eye, chest, &character)) {
        Skip();
        return;
    }
    ++m_hiddenFrames;
    m_running += dt;
}

void CameraSightMeter::Skip() {
    // Repeated clear frames add no empty stretches.
    if (m_running > 0.f) m_stretches.push_back(m_running);
    m_running = 0.f;
}

std::vector<float> CameraSightMeter::stretches() const {
    std::vector<float> all = m_stretches;
    // A stretch still going on counts too, without being closed.
    if (m_running > 0.f) all.push_back(m_running);
    return all;
}

int CameraSightMeter::StretchesLongerThan(float seconds) const {
    const std::vector<float> all = stretches();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](float s) { return s > seconds; }));
}

engine::Collider* CameraSightMeter::SolidBlocker(const Vector3& eye, const Vector3& at,
                                                 const engine::Transform* ignore) const {
    const Vector3 d = at - eye;
    const float length = engine::Magnitude(d);
    if (length < 1e-4f) return nullptr;
    // Leaves out the layers of characters and shots, so only scenery can block.
    const uint32_t scenery = engine::Physics::DefaultRaycastLayers & ~(1u << Layers::Player) & ~(1u << Layers::Bots) &
                             ~(1u << Layers::Projectiles);
    engine::Collider* nearest = nullptr;
    float nearestDistance = length;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(engine::Ray(eye, d / length), length, scenery)) {
        engine::Collider* collider = hit.collider.get();
        // Keeps the nearest hit so far, so the order in which the hits arrive does not matter.
        // Starting from the full length, a hit right at the target is no blocker.
        if (!collider || hit.distance >= nearestDistance) continue;
        if (ignore && collider->transform()->IsChildOf(ignore)) continue;
        if (DrawnSeeThrough(*collider->gameObject())) continue;
        nearest = collider;
        nearestDistance = hit.distance;
    }
    return nearest;
}

// One solid material on an enabled renderer is enough to hide. An opaque blend mode counts as
// solid whatever the colour's alpha; with blending on, an alpha of 0.25 passes the default limit
// of 0.5.
bool CameraSightMeter::DrawnSeeThrough(const engine::GameObject& object) const {
    bool anyDrawn = false, anyOff = false;
    for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) {
            anyOff = true;
            continue;
        }
        anyDrawn = true;
        for (const auto& m : r->sharedMaterials)
            if (m && (m->blend == engine::BlendMode::Opaque || m->color().a > seeThroughAlpha)) return false;
    }
    if (anyDrawn) return true;
    // Nothing enabled was found: renderers that are all off mean solid, no renderers at all mean
    // see-through.
    return !anyOff;
}

}  // namespace game
