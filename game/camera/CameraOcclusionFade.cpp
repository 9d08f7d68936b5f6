/*
 * Tests each enabled occluder every late frame against two lines from this object to the target
 * and hands it the result as its occluding flag. Without a target the flags are cleared, so the
 * scenery turns solid again.
 */
#include "game/camera/CameraOcclusionFade.h"

#include "engine/core/Presentation.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraOccluder.h"

namespace game {

void CameraOcclusionFade::ChangeCameraTarget(engine::Transform* target) {
    Target = engine::Ref<engine::Transform>(target);
}

void CameraOcclusionFade::LateUpdate() {
    if (!engine::Presentation::shown()) return;  // nobody looks through the camera: the scenery stays solid
    engine::Transform* target = Target.get();
    const engine::Vector3 eye = transform()->position();
    for (CameraOccluder* occluder : CameraOccluder::All()) {
        bool hides = false;
        if (target) {
            const engine::Vector3 at = target->position();
            hides = occluder->Blocks(eye, at + engine::Vec3::up * feetHeight) ||
                    occluder->Blocks(eye, at + engine::Vec3::up * headHeight);
        }
        // An occluder whose LateUpdate has already run this frame acts on the flag in the next
        // one.
        occluder->SetOccluding(hides);
    }
}

}  // namespace game
