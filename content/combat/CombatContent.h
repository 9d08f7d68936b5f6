#pragma once
#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace TopDownShooter {
class FireWeaponData;
class ShooterController;
}  // namespace TopDownShooter

namespace content {

// Registers the combat templates, icons and sounds in the asset registry
// under the names the item database uses (weapon models, muzzles,
// projectiles, impacts, pop-ups, debris, pick-ups, destructibles). Idempotent.
void RegisterCombatAssets();

// The weapon records of a character, one per weapon of the database, in the
// order of their indices, with every figure the database holds for it and its drop.
void FillWeaponData(TopDownShooter::FireWeaponData& data);
// Two pockets, one per ammunition kind (light rounds, heavy ammunition), with a start supply.
void FillPockets(TopDownShooter::ShooterController& shooter, int lightRounds, int heavyRounds);

// The animation controller every character uses: movement, weapon and death
// parameters, a shot state that releases "SHOOT", launcher clips that show
// and reload the projectile, and a death state on "Die".
std::shared_ptr<engine::AnimatorController> CharacterAnimatorController();

// The scene's pool, listing every pooled kind above.
engine::GameObject* BuildCombatPool();
// Crates, barrels and a fence placed in the arena.
void PlaceDestructibles();

}  // namespace content
