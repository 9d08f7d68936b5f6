/*
 * Finds the place on a straight rail nearest to a point. Missing end points are made on enable,
 * and later queries read their current world positions. ClampPoint first projects onto the endless
 * line, then pulls a result beyond either end back to that end.
 */
#include "game/camera/CameraPathLine.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"

namespace game {

using engine::Vector3;

void CameraPathLine::OnEnable() {
    auto point = [&](const char* name, const Vector3& local) {
        engine::GameObject* g = engine::CreateObject(name);
        engine::TransformOf(g)->SetParent(transform(), false);
        engine::TransformOf(g)->SetLocalPosition(local);
        return engine::Ref<engine::Transform>(engine::TransformOf(g));
    };
    if (!m_segmentStart) m_segmentStart = point(START_POINT_NAME, {0, 0, 0});
    if (!m_segmentEnd) m_segmentEnd = point(END_POINT_NAME, {0, 0, 5});
}

Vector3 CameraPathLine::start() const {
    engine::Transform* t = m_segmentStart.get();
    return t ? t->position() : transform()->position();
}

Vector3 CameraPathLine::end() const {
    engine::Transform* t = m_segmentEnd.get();
    return t ? t->position() : transform()->position();
}

Vector3 CameraPathLine::GetDir() const { return engine::Normalized(end() - start()); }

Vector3 CameraPathLine::ProjectPoint(const Vector3& point) const {
    const Vector3 s = start(), line = end() - s;
    const float len2 = glm::dot(line, line);
    // Coinciding ends give no direction and would divide by zero.
    if (len2 < 1e-12f) return s;
    // The factor is not limited to 0..1: on a rail from (0,0,0) to (0,0,5), the point (3,0,7)
    // gives 35 / 25 = 1.4, so (0,0,7).
    return s + line * (glm::dot(point - s, line) / len2);
}

// A foot beyond either end is farther from one end than the rail is long.
Vector3 CameraPathLine::ClampProjection(const Vector3& point, const Vector3& s, const Vector3& e) {
    const float a = engine::SqrMagnitude(point - s), b = engine::SqrMagnitude(point - e),
                l = engine::SqrMagnitude(s - e);
    // Holds only for a point already on the line. For (0,0,7) on that rail a = 49, b = 4, l = 25,
    // so the end is returned.
    if (a > l || b > l) return a > b ? e : s;
    return point;
}

Vector3 CameraPathLine::ClampPoint(const Vector3& point) const {
    return ClampProjection(ProjectPoint(point), start(), end());
}

}  // namespace game
