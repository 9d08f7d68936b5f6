/*
 * Slides a camera anchor along the rails. Every Update with a target works out two placements, one
 * at the target and one with the probe shifted by m_offset; the first moves the anchor, the second
 * supplies the side, direction and GetDir value recorded at a change of rail.
 */
#include "game/camera/TTT.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraPathLine.h"

namespace game {

using engine::Vector3;

TTT::Placement TTT::GetPosition(CameraPathLine* currentLine, float offset) {
    if (m_allLine.empty())
        for (CameraPathLine* line : engine::FindObjectsOfType<CameraPathLine>()) m_allLine.emplace_back(line);
    Placement out;
    engine::Transform* target = m_target.get();
    if (!target) return out;
    const Vector3 at = target->position();
    const Vector3 probe = at + target->forward() * offset;
    out.position = at;
    float best = std::numeric_limits<float>::max();
    for (auto& ref : m_allLine) {
        CameraPathLine* line = ref.get();
        if (!line) continue;
        const Vector3 q = line->ClampPoint(probe);
        // The probe picks the point on each rail, but the rails compete by that point's distance
        // to the target itself.
        const float d = engine::SqrMagnitude(q - at);
        if (d <= best) {
            best = d;
            out.position = q;
            out.line = line;
        }
    }
    if (out.line != currentLine || !currentLine) {
        const Vector3 local = transform()->InverseTransformPoint(out.position);
        out.side = engine::Sign(local.x);
        out.dir = engine::Sign(local.z);
    }
    return out;
}

void TTT::Update() {
    if (!m_target) return;
    const Placement first = GetPosition(m_currentLine.get(), 0.f);
    m_targetPosition = first.position;
    m_currentLine = engine::Ref<CameraPathLine>(first.line);
    CameraPathLine* previous = m_currentLine2.get();
    const Placement second = GetPosition(previous, m_offset);
    m_targetPosition2 = second.position;
    m_currentLine2 = engine::Ref<CameraPathLine>(second.line);
    // With no previous rail, as on the first placement, settling on one is not recorded as a
    // change.
    if (previous && second.line && second.line != previous) {
        m_side = second.side;
        m_dir = second.dir;
        m_currentDir = second.line->GetDir();
        engine::Log::Info("--*--");
    }
    // Moved last, because GetPosition measures side and dir in the anchor's space as it was before
    // this move.
    transform()->SetPosition(m_targetPosition + engine::Vec3::up * m_height);
}

}  // namespace game
