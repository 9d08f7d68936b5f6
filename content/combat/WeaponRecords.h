#pragma once

namespace TopDownShooter {
class FireWeaponData;
class ShooterController;
}  // namespace TopDownShooter

namespace content {

// The weapon records of a character, one per weapon of the database, in the
// order of their indices, with every figure the database holds for it and its drop.
void FillWeaponData(TopDownShooter::FireWeaponData& data);
// Two pockets, one per ammunition kind (light rounds, heavy ammunition), with a start supply.
void FillPockets(TopDownShooter::ShooterController& shooter, int lightRounds, int heavyRounds);

}  // namespace content
