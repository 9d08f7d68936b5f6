/*
 * Selects the live virtual camera by rewriting the priorities of the listed cameras and the
 * brain's blend time. Awake gathers the list and may pick a first camera; later changes pass
 * through ChangeCamera, which can refuse, or ForcedChangeCamera, which does not. The current type
 * and side record the last change.
 */
#include "game/camera/CameraTriggerManager.h"

#include <limits>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"

namespace game {

TopDownShooter::Notification<bool> CameraTriggerManager::OnFreezControl;

engine::CameraBrain* CameraTriggerManager::brain() {
    if (!m_brain) {
        m_brain = engine::Ref<engine::CameraBrain>(GetComponent<engine::CameraBrain>());
        // Read when the brain is first found. ForcedChangeCamera gets the brain through here
        // before writing its own duration, so the authored value is saved first.
        if (engine::CameraBrain* b = m_brain.get()) m_defaultBlendTime = b->DefaultBlendTime;
    }
    return m_brain.get();
}

float CameraTriggerManager::DefaultBlendTime() {
    brain();
    return m_defaultBlendTime;
}

void CameraTriggerManager::Awake() {
    m_virtualCameraList.clear();
    for (engine::VirtualCamera* cam : engine::FindObjectsOfType<engine::VirtualCamera>())
        m_virtualCameraList.emplace_back(cam);
    if (!m_autoFindCamera) return;
    engine::GameObject* player = engine::FindWithTag(PLAYER_TAG);
    if (!player) return;
    const engine::Vector3 at = engine::TransformOf(player)->position();
    engine::VirtualCamera* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto& ref : m_virtualCameraList)
        if (engine::VirtualCamera* cam = ref.get()) {
            const float d = engine::Distance(cam->transform()->position(), at);
            if (d < best) {
                best = d;
                nearest = cam;
            }
        }
    if (!nearest) return;
    // The empty type passed below gets past the same-type check but would also wipe the current
    // type, so that is put back afterwards.
    const std::string type = m_currentCameraType;
    ChangeCamera(nearest, PathTrigger::Side::Top, "", 1.5f);
    m_currentCameraType = type;
}

void CameraTriggerManager::ChangeCamera(engine::VirtualCamera* enableCamera, PathTrigger::Side side,
                                        const std::string& type, float duration) {
    // Both types must be set and equal to refuse, so an untyped change goes through.
    if (!type.empty() && !m_currentCameraType.empty() && type == m_currentCameraType) return;
    ForcedChangeCamera(enableCamera, side, type, duration);
}

void CameraTriggerManager::ForcedChangeCamera(engine::VirtualCamera* enableCamera, PathTrigger::Side side,
                                              const std::string& type, float duration) {
    m_currentCameraType = type;
    m_currentCameraSide = side;
    // The duration stays in the brain until the next change sets another.
    if (engine::CameraBrain* b = brain()) b->DefaultBlendTime = duration;
    // Only listed cameras are touched: if enableCamera is null or not in the list, every listed
    // one goes to standby.
    for (auto& ref : m_virtualCameraList)
        if (engine::VirtualCamera* cam = ref.get())
            cam->Priority = cam == enableCamera ? kLivePriority : kStandbyPriority;
}

}  // namespace game
