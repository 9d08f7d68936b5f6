#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

// The character controller (its states, parameters, transitions and shot
// events unchanged) with pose clips for the jointed body: locomotion blended
// by direction on the base layer, fall and death; an upper-body layer holding
// the weapon by its animation kind; the shot, launcher and switch motions
// added on top as recoil.
std::shared_ptr<engine::AnimatorController> AnimatedCharacterController();

}  // namespace content
