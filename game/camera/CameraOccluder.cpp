/*
 * Fades the renderers below an object while it is marked as occluding, and gives them their own
 * materials back once they are opaque again. Enabled occluders sit in one shared list that All
 * hands out. LateUpdate moves the alpha toward its goal; the first step down swaps in transparent
 * copies through ApplyAlpha, and Restore undoes the swap.
 */
#include "game/camera/CameraOccluder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::Vector3;

namespace {
std::vector<CameraOccluder*>& Registry() {
    static std::vector<CameraOccluder*> all;
    return all;
}
}  // namespace

const std::vector<CameraOccluder*>& CameraOccluder::All() { return Registry(); }

void CameraOccluder::Awake() {
    bool any = false;
    for (engine::Renderer* r : engine::GetComponentsInChildren<engine::Renderer>(gameObject())) {
        any = true;
        // Renderers already off are not remembered, or ShowHeldBack would switch them on. The
        // others stay off until the first LateUpdate or OnDisable.
        if (!r->enabled()) continue;
        r->SetEnabled(false);
        m_heldBack.emplace_back(r);
    }
    if (any && m_heldBack.empty())
        engine::Log::Warning(
            "camera occluder {}: its pieces were merged into a static mesh before it came; it cannot fade them",
            name());
}

void CameraOccluder::ShowHeldBack() {
    for (auto& ref : m_heldBack)
        if (engine::Renderer* r = ref.get()) r->SetEnabled(true);
    m_heldBack.clear();
}

void CameraOccluder::OnEnable() { Registry().push_back(this); }

void CameraOccluder::OnDisable() {
    auto& list = Registry();
    // The list holds plain pointers, so an entry left behind would dangle once the occluder is
    // destroyed.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_occluding = false;
    m_alpha = 1.f;
    Restore();
    ShowHeldBack();  // an occluder that is off fades nothing: its pieces may be merged
}

engine::Bounds CameraOccluder::bounds() const {
    engine::Bounds box;
    bool any = false;
    for (engine::Renderer* r : engine::GetComponentsInChildren<engine::Renderer>(gameObject())) {
        const engine::Bounds b = r->bounds();
        // Starting from the first renderer's box keeps the default one out of the result.
        if (!any) box = b;
        else box.Encapsulate(b);
        any = true;
    }
    if (!any) box = engine::Bounds(transform()->position(), Vector3(0));
    return box;
}

// Slab test of the segment against the box.
bool CameraOccluder::Blocks(const Vector3& from, const Vector3& to) const {
    const engine::Bounds box = bounds();
    const Vector3 mn = box.min(), mx = box.max(), d = to - from;
    // The part of the segment inside the box, as shares of its length. For x from 0 to 10 and a
    // box from 4 to 6 it shrinks to 0.4 to 0.6; an empty range means a miss.
    float t0 = 0.f, t1 = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (from[axis] < mn[axis] || from[axis] > mx[axis]) return false;
            continue;
        }
        float a = (mn[axis] - from[axis]) / d[axis], b = (mx[axis] - from[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

void CameraOccluder::LateUpdate() {
    if (!m_heldBack.empty()) ShowHeldBack();
    const float goal = m_occluding ? fadedAlpha : 1.f;
    // With a fadedAlpha of 0.2, a fadeSeconds of 0.4 and frames of 0.1 seconds the step is 0.2, so
    // going from 1 to 0.2 takes four frames. A fadeSeconds of 0 does it in one.
    const float step = fadeSeconds > 0.f ? (1.f - fadedAlpha) * engine::Time::deltaTime() / fadeSeconds : 1.f;
    const float next = engine::MoveTowards(m_alpha, goal, step);
    if (next == m_alpha) return;
    m_alpha = next;
    if (m_alpha >= 1.f) Restore();
    else ApplyAlpha();
}

void CameraOccluder::ApplyAlpha() {
    if (m_swaps.empty())
        for (engine::Renderer* r : engine::GetComponentsInChildren<engine::Renderer>(gameObject())) {
            Swap s{engine::Ref<engine::Renderer>(r), r->sharedMaterials, {}};
            for (const auto& m : s.original) {
                // Copies are faded because other objects may share the material. Empty slots stay
                // empty so that the indices of both lists match.
                std::shared_ptr<engine::Material> copy = m ? m->Clone() : nullptr;
                if (copy) {
                    copy->blend = engine::BlendMode::Transparent;
                    copy->castShadows = false;
                }
                s.faded.push_back(copy);
            }
            r->sharedMaterials = s.faded;
            m_swaps.push_back(std::move(s));
        }
    for (Swap& s : m_swaps)
        for (size_t i = 0; i < s.faded.size(); ++i)
            if (auto& m = s.faded[i]) {
                // Taken from the original's colour, not the copy's, or the alpha would shrink
                // again with every call.
                engine::Color c = s.original[i]->color();
                c.a *= m_alpha;
                m->SetColor(c);
            }
}

void CameraOccluder::Restore() {
    for (Swap& s : m_swaps)
        if (engine::Renderer* r = s.renderer.get()) r->sharedMaterials = s.original;
    m_swaps.clear();
}

}  // namespace game
