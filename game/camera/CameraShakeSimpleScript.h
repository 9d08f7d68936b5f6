#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}

namespace game {

// Shakes its own object's local position sideways and up with offsets that
// shrink as 1/k, one step every 0.1 s; it ends back where it started. Shakes
// may overlap (the last to finish restores what it remembered). An object
// with an authored bump (a legacy Animation beside it) plays that instead
// for the standard bump.
class CameraShakeSimpleScript : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    bool isRunning = false;
    engine::Ref<engine::Animation> anim;  // the Animation on the same object, found before the first frame

    void Start() override;
    // The standard bump: the Animation's default clip (played by its name)
    // when there is an Animation, else Shake(0.25, 0.1), about six steps at
    // 60 frames per second.
    void ShakeCamera();
    void ShakeCaller(float amount, float duration);

private:
    engine::Routine Shake(float amount, float duration);
};

}  // namespace game
