#pragma once

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace TopDownShooter {
class ShooterController;
}

namespace content {

// The player's character: a capsule mover on the player layer tagged
// "Player" with its input router, movement, shooter and health, a model with
// the animator and the animation relay, the glider and the feet point.
const engine::Prefab& PlayerCharacterPrefab();

// The shooter's weapons, pockets, muzzle point and hand: the weapon records
// of the database with their combat figures, a start supply of rounds.
void EquipPlayerShooter(engine::GameObject& root, TopDownShooter::ShooterController& shooter);

}  // namespace content
