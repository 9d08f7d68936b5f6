/*
 * Hands each new target to the virtual camera beside it, as both Follow and LookAt.
 */
#include "game/camera/VCamPlayerListener.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace game {

void VCamPlayerListener::ChangeCameraTarget(engine::Transform* target) {
    // Looked up on the first event and again if the camera is gone, so no Awake of its own is
    // needed.
    if (!_cam) _cam = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    engine::VirtualCamera* cam = _cam.get();
    if (!cam) return;
    cam->Follow = engine::Ref<engine::Transform>(target);
    cam->LookAt = engine::Ref<engine::Transform>(target);
}

}  // namespace game
