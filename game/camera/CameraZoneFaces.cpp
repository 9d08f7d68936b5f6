/*
 * Prepares the four side faces of a box zone and tells which one a mover comes in through.
 * ComputeFaces has to run before EntryFace, which reads the planes it stores. The box and the
 * camera manager are looked up on first use and then kept.
 */
#include "game/camera/CameraZoneFaces.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraTriggerManager.h"

namespace game {

using engine::Vector3;

engine::BoxCollider* CameraZoneFaces::collider() {
    if (!m_collider) m_collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    return m_collider.get();
}

CameraTriggerManager* CameraZoneFaces::cameraManager() {
    if (!m_cameraManager)
        m_cameraManager = engine::Ref<CameraTriggerManager>(engine::FindObjectOfType<CameraTriggerManager>());
    return m_cameraManager.get();
}

void CameraZoneFaces::ComputeFaces() {
    engine::BoxCollider* box = collider();
    if (!box) {
        engine::Log::Error("Camera zone " + name() + " has no box collider");
        // Without a box the faces keep their earlier values.
        return;
    }
    box->SetIsTrigger(true);
    const engine::Bounds b = box->bounds();
    const Vector3 c = b.center, mn = b.min(), mx = b.max();
    // Faces come from the bounds, with bottom and top along z and left and right along x. Centre
    // (0,1,0), width 4 and depth 6 give bottomPoint (0,1,-3) and rightPoint (2,1,0).
    bottomPoint = {c.x, c.y, mn.z};
    topPoint = {c.x, c.y, mx.z};
    leftPoint = {mn.x, c.y, c.z};
    rightPoint = {mx.x, c.y, c.z};
    // Going from the centre to the face makes each normal point outwards.
    bottomNormal = engine::Normalized(bottomPoint - c);
    topNormal = engine::Normalized(topPoint - c);
    leftNormal = engine::Normalized(leftPoint - c);
    rightNormal = engine::Normalized(rightPoint - c);
    bottomPlane = engine::Plane(bottomNormal, bottomPoint);
    topPlane = engine::Plane(topNormal, topPoint);
    leftPlane = engine::Plane(leftNormal, leftPoint);
    rightPlane = engine::Plane(rightNormal, rightPoint);
}

int CameraZoneFaces::EntryFace(const Vector3& closest, const Vector3& position, const Vector3& forward) const {
    // The heading seen from the contact point, flat on the ground.
    Vector3 d = position + forward * 100.f - closest;
    d.y = 0;
    d = engine::Normalized(d);
    // Starts one unit behind the contact point so that the face being touched lies ahead of the
    // ray. Entering the zone above at (0,1,-3) along +z starts at z = -4: the bottom plane is 1
    // away and the top 7, so the answer is 1.
    const engine::Ray ray(closest - d, d);
    const struct {
        const engine::Plane* plane;
        int side;
    } faces[] = {{&bottomPlane, 1}, {&topPlane, 0}, {&leftPlane, 2}, {&rightPlane, 3}};
    int side = 0;
    float best = std::numeric_limits<float>::max();
    // The planes are endless, so the nearest hit decides; on a tie the earlier entry wins, and
    // with no hit the answer stays 0, the top.
    for (const auto& f : faces)
        if (auto hit = f.plane->Raycast(ray); hit && *hit < best) {
            best = *hit;
            side = f.side;
        }
    return side;
}

}  // namespace game
