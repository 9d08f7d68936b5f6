/*
 * Switches virtual cameras as the player's character enters and leaves box zones. Entry turns the
 * inherited face geometry into a side, and that side's camera goes to the CameraTriggerManager if
 * its switch is on. Each zone remembers the player collider inside it; on exit, a zone whose type
 * is live searches the others for one still holding that collider and lets it take over. Colliders
 * on other layers are ignored.
 */
#include "game/camera/PathTrigger.h"

#include <cmath>
#include <limits>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/core/Layers.h"

namespace game {

bool PathTrigger::enabledFor(Side side) const {
    switch (side) {
        case Side::Top:
            return m_enableTopTrigger;
        case Side::Bottom:
            return m_enableBottomTrigger;
        case Side::Left:
            return m_enableLeftTrigger;
        case Side::Right:
            return m_enableRightTrigger;
    }
    return false;
}

engine::VirtualCamera* PathTrigger::cameraFor(Side side) const {
    switch (side) {
        case Side::Top:
            return m_TopPath.get();
        case Side::Bottom:
            return m_BottomPath.get();
        case Side::Left:
            return m_LeftPath.get();
        case Side::Right:
            return m_RightPath.get();
    }
    return nullptr;
}

void PathTrigger::SetFace(Side side, engine::VirtualCamera* camera) {
    engine::Ref<engine::VirtualCamera> ref(camera);
    switch (side) {
        case Side::Top:
            m_enableTopTrigger = true, m_TopPath = ref;
            break;
        case Side::Bottom:
            m_enableBottomTrigger = true, m_BottomPath = ref;
            break;
        case Side::Left:
            m_enableLeftTrigger = true, m_LeftPath = ref;
            break;
        case Side::Right:
            m_enableRightTrigger = true, m_RightPath = ref;
            break;
    }
}

void PathTrigger::Apply(Side side) {
    if (!enabledFor(side)) return;
    if (CameraTriggerManager* manager = cameraManager())
        manager->ForcedChangeCamera(cameraFor(side), side, m_type, 0.f);
}

void PathTrigger::OnTriggerEnter(engine::Collider& other) {
    if (engine::LayerOf(other.gameObject()) != Layers::Player) return;
    // Recorded before the switch check, so a zone entered through a switched-off face can still
    // take over later by another face.
    m_inside = engine::Ref<engine::Collider>(&other);
    engine::Transform* mover = other.transform();
    const engine::Vector3 closest = other.ClosestPointOnBounds(transform()->position());
    // The cast relies on Side's values matching the numbers EntryFace returns: 0 top, 1 bottom, 2
    // left, 3 right.
    const auto side = static_cast<Side>(EntryFace(closest, mover->position(), mover->forward()));
    if (!enabledFor(side)) return;
    if (CameraTriggerManager* manager = cameraManager())
        manager->ChangeCamera(cameraFor(side), side, m_type, m_cameraLerpTime);
}

bool PathTrigger::holds(const engine::Collider& other) const { return m_inside.get() == &other; }

// From inside a zone there is no face being crossed: the character is taken
// to come from the nearest face whose switch is on.
void PathTrigger::TakeOver(engine::Collider& other) {
    const engine::Vector3 at = other.transform()->position();
    const struct {
        const engine::Plane* plane;
        Side side;
    } faces[] = {
        {&bottomPlane, Side::Bottom}, {&topPlane, Side::Top}, {&leftPlane, Side::Left}, {&rightPlane, Side::Right}};
    const Side* chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    // Plane distances are signed, so fabs makes the side of the plane irrelevant. The strict
    // comparison keeps the earlier entry on a tie, in the order bottom, top, left, right. At 1
    // unit from left and 3 from top, with the other two off, left wins if its switch is on,
    // otherwise top.
    for (const auto& f : faces)
        if (enabledFor(f.side) && std::fabs(f.plane->GetDistanceToPoint(at)) < best) {
            best = std::fabs(f.plane->GetDistanceToPoint(at));
            chosen = &f.side;
        }
    if (!chosen) return;
    if (CameraTriggerManager* manager = cameraManager())
        manager->ChangeCamera(cameraFor(*chosen), *chosen, m_type, m_cameraLerpTime);
}

void PathTrigger::OnTriggerExit(engine::Collider& other) {
    if (engine::LayerOf(other.gameObject()) != Layers::Player) return;
    if (m_inside.get() == &other) m_inside = {};
    CameraTriggerManager* manager = cameraManager();
    // Leaving a zone whose type is not live changes nothing, and a zone with an empty type never
    // hands over.
    if (!manager || m_type.empty() || manager->m_currentCameraType != m_type) return;
    // Zones of the same type are passed over, and the first match ends the search even when none
    // of its faces is switched on.
    for (PathTrigger* zone : engine::FindObjectsOfType<PathTrigger>())
        if (zone != this && zone->holds(other) && zone->m_type != m_type) {
            zone->TakeOver(other);
            return;
        }
}

}  // namespace game
