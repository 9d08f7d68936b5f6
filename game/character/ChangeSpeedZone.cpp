/*
 * Turns trigger entry and exit into ChangeSpeed and ResetOriginalSpeed calls on the player's
 * movement component; both are empty there, so the walk stays unchanged.
 */
#include "game/character/ChangeSpeedZone.h"

#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void ChangeSpeedZone::OnTriggerEnter(engine::Collider& other) {
    if (MovementCharacterController* character = PlayerMovementOf(other)) character->ChangeSpeed(ZoneSpeed);
}

void ChangeSpeedZone::OnTriggerExit(engine::Collider& other) {
    if (MovementCharacterController* character = PlayerMovementOf(other)) character->ResetOriginalSpeed();
}

}  // namespace TopDownShooter
