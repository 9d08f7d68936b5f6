#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The carried weapons along the bottom of the match HUD, left of the middle
// (clear of the touch aim area): one button per slot with its key number,
// name and rounds, the one in hand in green, and the spare rounds of both
// pockets beside them. Keys 1-9, the mouse wheel, a pad's shoulder buttons,
// a click or a tap on a button take a weapon in hand. Also the message line
// for the weapon refusals.
void BuildWeaponBar(engine::GameObject* canvas);

// The name of the weapon in hand and the spare rounds of its pocket, added to
// the HUD panel that shows its icon and magazine.
void AddWeaponInHandLabels(engine::GameObject* weaponPanel);

}  // namespace content
