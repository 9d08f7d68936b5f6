#pragma once
#include <optional>

namespace TopDownShooter {

// The player's choice of the touch HUD (sticks and buttons) instead of the
// keyboard and mouse. Auto (the default) takes the touch HUD where the device
// has a touch screen. The choice is stored with the other settings. A match
// decides once, when its scene is built: its HUD, the player and every bot
// (spawned later too) take that one answer, so a change made from the pause
// screen applies at the next match start.
class TouchControlsSetting {
public:
    enum class Mode { Auto = 0, On = 1, Off = 2 };
    static constexpr const char* kKey = "TouchControls";

    // The stored choice; a missing or unknown value reads as Auto.
    static Mode Stored();
    // Stores and saves the choice.
    static void Store(Mode mode);
    // Whether the characters built now use the touch HUD: the run's override
    // when one is set, else the stored choice (Auto asks the device).
    static bool Enabled();
    // A run that plays itself (the autopilot on the keyboard's keys, a replay of
    // a recorded choice) decides for the whole run; nullopt gives the decision back.
    static void OverrideForRun(std::optional<bool> enabled);

    // The answer of the match being built or played, decided at its first ask.
    static bool ForMatch();
    // A new match is being built: the next ask decides afresh.
    static void NewMatch();
};

}  // namespace TopDownShooter
