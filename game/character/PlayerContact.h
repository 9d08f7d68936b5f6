#pragma once
#include "engine/physics/Collider.h"
#include "game/character/MovementCharacterController.h"

namespace TopDownShooter {

// The movement of the player's character whose collider touched a zone or a
// pick-up: only colliders tagged "Player" count, and the movement component
// must sit on the collider's own object.
inline MovementCharacterController* PlayerMovementOf(engine::Collider& other) {
    if (!other.CompareTag("Player")) return nullptr;
    return other.GetComponent<MovementCharacterController>();
}

}  // namespace TopDownShooter
