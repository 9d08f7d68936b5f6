#pragma once
#include <string>

#include "engine/core/Math.h"

namespace content {

// The dropped weapon of slot `index`, "drop_" + id: a spinning, glowing crate
// that hands the weapon over with some rounds.
void RegisterWeaponDrop(const std::string& id, int index, const engine::Color& color);
// The sprite of the ammunition's minimap icon.
inline constexpr const char* kAmmoMapIconName = "AmmoCanisterIcon";

// The ammunition boxes, one per pocket: "ammo_light" and "ammo_heavy", each
// with a canister icon on the minimap.
void RegisterAmmunitionPickups();

}  // namespace content
