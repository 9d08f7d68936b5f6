#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace TopDownShooter {

// A jump pad: every physics step the player's character stands in it, it
// jumps with the pad's height (a ground jump; in the air only the double
// jump can still add height).
class JumpingPlatform : public engine::Component {
public:
    float JumpForze = 4.f;
    engine::Ref<engine::Animator> PlatformAnimator;  // optional; gets "In"

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Launch(engine::Collider& other);
};

}  // namespace TopDownShooter
