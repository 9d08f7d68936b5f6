/*
 * Sets CanJump alone; with it off, Jump refuses the second jump too.
 */
#include "game/character/HandleJumpSkill.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void HandleJumpSkill::ApplySkill(MovementCharacterController& character) { character.CanJump = ActivateJump; }

}  // namespace TopDownShooter
