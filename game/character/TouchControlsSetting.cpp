/*
 * Settles touch or no touch in layers: the run's override, then the stored choice, then the
 * device. The first ForMatch after NewMatch keeps its result in the shared State, so a later Store
 * or OverrideForRun does not change it until NewMatch clears it.
 */
#include "game/character/TouchControlsSetting.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TouchScreen.h"

namespace TopDownShooter {

namespace {
struct State {
    // Empty means no override, while false is a real answer that forces touch off.
    std::optional<bool> runOverride;
    std::optional<bool> match;
};
State& S() {
    static State s;
    // A static initialiser, so the reset is registered once, on the first call.
    static const bool resettable = engine::ProcessState::AddReset([] { s = State{}; });
    (void)resettable;
    return s;
}
}  // namespace

TouchControlsSetting::Mode TouchControlsSetting::Stored() {
    switch (engine::PlayerPrefs::GetInt(kKey, static_cast<int>(Mode::Auto))) {
        case static_cast<int>(Mode::On):
            return Mode::On;
        case static_cast<int>(Mode::Off):
            return Mode::Off;
        default:
            return Mode::Auto;
    }
}

void TouchControlsSetting::Store(Mode mode) {
    engine::PlayerPrefs::SetInt(kKey, static_cast<int>(mode));
    engine::PlayerPrefs::Save();
}

bool TouchControlsSetting::Enabled() {
    if (const std::optional<bool>& forced = S().runOverride) return *forced;
    switch (Stored()) {
        case Mode::On:
            return true;
        case Mode::Off:
            return false;
        case Mode::Auto:
            break;
    }
    return engine::TouchScreen::Present();
}

void TouchControlsSetting::OverrideForRun(std::optional<bool> enabled) { S().runOverride = enabled; }

bool TouchControlsSetting::ForMatch() {
    std::optional<bool>& match = S().match;
    // Tests whether an answer exists, not what it is, so a cached false is kept too.
    if (!match) {
        match = Enabled();
        engine::Log::Info("controls of this match: {}", *match ? "touch" : "keyboard, mouse and pads");
    }
    return *match;
}

void TouchControlsSetting::NewMatch() { S().match.reset(); }

}  // namespace TopDownShooter
