#pragma once
#include "engine/core/Object.h"
#include "game/camera/ChangeCameraListener.h"

namespace game {

// On the real camera: keeps the character it follows (the match's camera
// target) in sight. Every occluder that stands on the line from the camera to
// the character's feet or head fades; the others stay solid.
class CameraOcclusionFade : public ChangeCameraListener {
public:
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::Transform> Target;
    float feetHeight = 0.3f;
    float headHeight = 1.8f;

    void ChangeCameraTarget(engine::Transform* target) override;
    void LateUpdate() override;
};

}  // namespace game
