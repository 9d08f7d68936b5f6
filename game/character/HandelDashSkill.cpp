/*
 * Sets CanDash, which Dash checks at its start, so a dash already running finishes.
 */
#include "game/character/HandelDashSkill.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void HandelDashSkill::ApplySkill(MovementCharacterController& character) { character.CanDash = ActivateDash; }

}  // namespace TopDownShooter
