#include "game/character/JumpingPlatform.h"

#include "engine/anim/Animator.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

// The step of arrival counts as being inside, like every step after it.
void JumpingPlatform::OnTriggerEnter(engine::Collider& other) { Launch(other); }
void JumpingPlatform::OnTriggerStay(engine::Collider& other) { Launch(other); }

void JumpingPlatform::Launch(engine::Collider& other) {
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    character->Jump(JumpForze);
    if (engine::Animator* animator = PlatformAnimator.get()) animator->SetTrigger("In");
}

}  // namespace TopDownShooter
