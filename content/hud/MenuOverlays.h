#pragma once

namespace content {

// The menu's corner buttons (Settings, Help, Quit) with the settings and
// help screens they open, Escape to close them, the frame-rate label, and
// the run-long services the menu starts: vibration and attribution.
void BuildMenuOverlays();

}  // namespace content
