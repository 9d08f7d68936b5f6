#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

// The animation controller every character uses: movement, weapon and death
// parameters, a shot state that releases "SHOOT", launcher clips that show
// and reload the projectile, and a death state on "Die".
std::shared_ptr<engine::AnimatorController> CharacterAnimatorController();

}  // namespace content
