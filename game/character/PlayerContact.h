#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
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

// The effect a zone or pick-up shows where it is when it acts (none: nothing).
inline void ShowEffectAt(const engine::Ref<engine::Prefab>& effect, const engine::Transform& at) {
    if (const engine::Prefab* e = effect.get()) engine::Instantiate(*e, at.position(), at.rotation());
}

}  // namespace TopDownShooter
