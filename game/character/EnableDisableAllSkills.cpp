/*
 * Writes one flag into all five skill switches; false also stops jump pads, because their launch
 * goes through Jump, which checks CanJump.
 */
#include "game/character/EnableDisableAllSkills.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void EnableDisableAllSkills::ApplySkill(MovementCharacterController& character) {
    character.CanJump = EnableAllSkills;
    character.CanDobleJump = EnableAllSkills;
    character.CanDash = EnableAllSkills;
    character.HaveSlowFall = EnableAllSkills;
    character.Jetpack = EnableAllSkills;
}

}  // namespace TopDownShooter
