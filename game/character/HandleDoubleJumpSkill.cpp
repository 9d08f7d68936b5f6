#include "game/character/HandleDoubleJumpSkill.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void HandleDoubleJumpSkill::ApplySkill(MovementCharacterController& character) {
    character.CanDobleJump = ActivateDoubleJump;
    // A double jump needs the first one.
    if (ActivateDoubleJump) character.CanJump = true;
}

}  // namespace TopDownShooter
