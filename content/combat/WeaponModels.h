#pragma once
#include "engine/core/Math.h"

namespace game {
class WeaponItem;
struct WeaponLook;
}  // namespace game

namespace content {

// The colour of a weapon's model, drop and icon.
engine::Color WeaponColor(const game::WeaponLook& look);
// The weapon's model, "weapon_" + id, shaped by its look.
void RegisterWeaponModel(const game::WeaponItem& weapon);
// The weapon's icon under its Icon name: a bar in the weapon's colour.
void RegisterWeaponIcon(const game::WeaponItem& weapon);
// A shot sound the generated sounds do not name gets the generic one of the weapon's discharge.
void RegisterStandInShot(const game::WeaponItem& weapon);

}  // namespace content
