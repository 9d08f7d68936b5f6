#pragma once
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace TopDownShooter {

class ShooterController;

// The shooter of the player's character that walked into a pick-up, or nullptr.
ShooterController* PickupShooterOf(engine::Collider& other);
// Shows the taken effect where the pick-up was and removes it.
void TakePickup(engine::Component& pickup, const engine::Ref<engine::Prefab>& effect);

}  // namespace TopDownShooter
