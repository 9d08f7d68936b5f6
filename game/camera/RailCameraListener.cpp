#include "game/camera/RailCameraListener.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "game/camera/TTT.h"

namespace game {

void RailCameraListener::ChangeCameraTarget(engine::Transform* target) {
    engine::Ref<engine::Transform> ref(target);
    TTT* anchor = Anchor.get();
    if (anchor) anchor->m_target = ref;
    if (auto* cam = GetComponent<engine::VirtualCamera>()) {
        cam->LookAt = ref;
        if (anchor) cam->Follow = engine::Ref<engine::Transform>(anchor->transform());
    }
}

}  // namespace game
