/*
 * Gives FuelValue to the first player character that touches it; _active drops before the effect
 * and Destroy, so a further contact adds nothing.
 */
#include "game/character/Fuel.h"

#include "engine/core/SceneQueries.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void Fuel::OnTriggerEnter(engine::Collider& other) {
    if (!_active) return;
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    _active = false;
    ShowEffectAt(Effect, *transform());
    character->AddFuel(FuelValue);
    engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
