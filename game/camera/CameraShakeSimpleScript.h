#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Shakes its own object's local position sideways and up with offsets that
// shrink as 1/k, one step every 0.1 s; it ends back where it started. Shakes
// may overlap (the last to finish restores what it remembered).
class CameraShakeSimpleScript : public engine::Component {
public:
    bool isRunning = false;

    // The standard bump: Shake(0.25, 0.1), about six steps at 60 frames per second.
    void ShakeCamera();
    void ShakeCaller(float amount, float duration);

private:
    engine::Routine Shake(float amount, float duration);
};

}  // namespace game
