#include "game/camera/PathTrigger.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/items/Layers.h"

namespace game {

bool PathTrigger::enabledFor(Side side) const {
    switch (side) {
        case Side::Top: return m_enableTopTrigger;
        case Side::Bottom: return m_enableBottomTrigger;
        case Side::Left: return m_enableLeftTrigger;
        case Side::Right: return m_enableRightTrigger;
    }
    return false;
}

engine::VirtualCamera* PathTrigger::cameraFor(Side side) const {
    switch (side) {
        case Side::Top: return m_TopPath.get();
        case Side::Bottom: return m_BottomPath.get();
        case Side::Left: return m_LeftPath.get();
        case Side::Right: return m_RightPath.get();
    }
    return nullptr;
}

void PathTrigger::SetFace(Side side, engine::VirtualCamera* camera) {
    engine::Ref<engine::VirtualCamera> ref(camera);
    switch (side) {
        case Side::Top: m_enableTopTrigger = true, m_TopPath = ref; break;
        case Side::Bottom: m_enableBottomTrigger = true, m_BottomPath = ref; break;
        case Side::Left: m_enableLeftTrigger = true, m_LeftPath = ref; break;
        case Side::Right: m_enableRightTrigger = true, m_RightPath = ref; break;
    }
}

void PathTrigger::Apply(Side side) {
    if (!enabledFor(side)) return;
    if (CameraTriggerManager* manager = cameraManager()) manager->ForcedChangeCamera(cameraFor(side), side, m_type, 0.f);
}

void PathTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != Layers::Player) return;
    engine::Transform* mover = other.transform();
    const engine::Vector3 closest = other.ClosestPointOnBounds(transform()->position());
    const auto side = static_cast<Side>(EntryFace(closest, mover->position(), mover->forward()));
    if (!enabledFor(side)) return;
    if (CameraTriggerManager* manager = cameraManager()) manager->ChangeCamera(cameraFor(side), side, m_type, m_cameraLerpTime);
}

}  // namespace game
