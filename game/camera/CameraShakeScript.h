#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Shakes its own object's local rotation (a few degrees about x and y) with a
// strength that falls with the remaining length. The length shrinks by the
// frame time's fraction of itself each frame, so it decays rather than
// counting seconds: ShakeCamera(2, 1) settles after about 4.6 s.
class CameraShakeScript : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    float shakeDuration = 0.f;
    float shakeAmount = 0.f;
    float shakePercentage = 0.f;
    float startAmount = 0.f;
    float startDuration = 0.f;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.f;

    // A call during a shake restarts its strength and length.
    void ShakeCamera(float amount, float duration);

private:
    engine::Routine Shake();
};

}  // namespace game
