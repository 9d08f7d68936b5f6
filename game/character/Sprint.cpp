/*
 * Starts one timed speed change on the player's character that touches it, then removes itself.
 */
#include "game/character/Sprint.h"

#include "engine/core/SceneQueries.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void Sprint::OnTriggerEnter(engine::Collider& other) {
    if (!_active) return;
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    // Cleared first, so another entry before the object is gone does nothing.
    _active = false;
    ShowEffectAt(Effect, *transform());
    character->ChangeSpeedInTime(SpeedPlus, SprintTime);
    engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
