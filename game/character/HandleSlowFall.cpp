/*
 * Sets HaveSlowFall, which gates only the toggling, so a glide already open keeps going.
 */
#include "game/character/HandleSlowFall.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void HandleSlowFall::ApplySkill(MovementCharacterController& character) { character.HaveSlowFall = ActivateSlowFall; }

}  // namespace TopDownShooter
