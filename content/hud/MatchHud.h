#pragma once

namespace content {

// The match HUD on its own overlay canvas: time left (mm:ss), score, the
// player's health bar, the Object and Bot experience of this match, the
// weapon in hand (icon, name, rounds, spare rounds), the bar of carried weapons
// and the minimap that follows the player.
// Everything follows the game's observable values by name.
void BuildMatchHud();

}  // namespace content
