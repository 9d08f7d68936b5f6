#pragma once
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "app/AppOptions.h"

namespace engine {
struct InputRecording;
}

namespace app {

// What a recorded match needs to start again exactly as it did: the seed,
// the match options, the autopilot's skill, the screen size and the profile
// the match started from (every file of the data folder, as it was).
class MatchRecording {
public:
    // The header of a new recording, taken before the game boots.
    static nlohmann::json Header(const AppOptions& options, const char* mode);
    // The options to play `recording` back with: those of the recorded match,
    // the profile restored into `scratch` (a new folder; the player's own
    // profile is never touched by a replay). Throws std::runtime_error.
    static AppOptions ReplayOptions(const engine::InputRecording& recording, const AppOptions& base,
                                    const std::filesystem::path& scratch);
    // The screen size the recorded match saw.
    static void RestoreScreen(const engine::InputRecording& recording);
    // A new empty folder for a replay's profile.
    static std::filesystem::path ScratchFolder();
};

}  // namespace app
