/*
 * Hands a new target to both the rail anchor and the virtual camera on this object.
 */
#include "game/camera/RailCameraListener.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "game/camera/TTT.h"

namespace game {

void RailCameraListener::ChangeCameraTarget(engine::Transform* target) {
    engine::Ref<engine::Transform> ref(target);
    TTT* rail = anchor.get();
    if (rail) rail->m_target = ref;
    if (auto* cam = GetComponent<engine::VirtualCamera>()) {
        cam->LookAt = ref;
        // Without an anchor the camera still looks at the target, but its Follow is left as it
        // was.
        if (rail) cam->Follow = engine::Ref<engine::Transform>(rail->transform());
    }
}

}  // namespace game
