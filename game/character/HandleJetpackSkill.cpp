/*
 * Sets the Jetpack switch that FlyByJetPack tests; the fuel in the tank is untouched.
 */
#include "game/character/HandleJetpackSkill.h"

#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

void HandleJetpackSkill::ApplySkill(MovementCharacterController& character) { character.Jetpack = ActivateJetpack; }

}  // namespace TopDownShooter
