#pragma once

namespace content {

// The touch HUD: the fixed movement stick at the bottom left, the floating
// aim stick on the right half of the screen, and the jump, dash, jetpack
// (held), slow-fall, reload and drop buttons at the bottom right. It is shown only when
// the characters use the virtual joysticks.
void BuildTouchControls();

}  // namespace content
