#pragma once

namespace content {

// The match's pause layer: the pause button beside the timer, Escape and a
// pad's Start, and the pause screen (resume, settings, controls, leave the
// match) with the settings and help screens it opens; also the frame-rate
// label. Pausing goes through the UI framework's "UI_PAUSE_GAME_EVENT"; the
// pause screen follows "PAUSE_GAME_EVENT".
void BuildPauseOverlay();

}  // namespace content
