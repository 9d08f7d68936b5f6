#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace TopDownShooter {

// Movement base shared by the player's character and the bots.
class MovementCharacterBase : public engine::Component {
public:
    engine::Ref<engine::Animator> PlayerAnimator;  // the character's animation controller

    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
    virtual float Horizontal2() const = 0;
    virtual float Vertical2() const = 0;
    virtual bool TensionFoRightStickLowerThan(float value) const = 0;
};

}  // namespace TopDownShooter
