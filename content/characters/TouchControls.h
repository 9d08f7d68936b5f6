#pragma once

namespace content {

// The touch HUD: the fixed movement stick at the bottom left, the floating
// aim stick on the right half of the screen (holding it fires), and at the
// bottom right the jump, dash, jetpack (held), glide, reload, drop and
// next-weapon buttons. Each button goes the way of its key or pad button
// through the player's input router. Pausing is the II button beside the
// timer (PauseOverlay), the weapon bar's slots take a weapon at a tap. It
// is shown only when the match uses the touch controls
// (TouchControlsSetting::ForMatch).
void BuildTouchControls();

}  // namespace content
