#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Stored keys of the display settings (sound and vibration keep the game's own keys).
inline constexpr const char* kFullScreenKey = "FullScreen";
inline constexpr const char* kShowFpsKey = "ShowFPS";
// Announces whether the frame-rate label shows.
inline constexpr const char* kFpsVisibilityEvent = "ON_CHANGE_FPS_VISIBILITY";

// The settings screen on `canvas`, hidden until opened: sound on/off, master
// volume, vibration, graphics (auto / low / medium / high, at once), full
// screen, the frame-rate label, the touch controls (auto / on / off, from the
// next match), and Back. The
// settings themselves (the SoundManager with the mixer, the vibration and
// display switches) live on `canvas`, so they apply while the screen is
// closed. Every choice is stored at once. Returns the screen.
engine::GameObject* BuildSettingsScreen(engine::GameObject* canvas);

// The frame-rate label, shown while the setting is on: in the arena's bottom-right corner (clear of
// the HUD panels and of the end screen, which it is drawn over), or in the top-left corner of the menu.
enum class FpsPlace { BottomRight, TopLeft };
void BuildFpsLabel(engine::GameObject* canvas, FpsPlace place);

}  // namespace content
