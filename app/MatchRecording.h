#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/AppOptions.h"

namespace engine {
struct InputRecording;
}

namespace app {

// What a recorded match needs to start again exactly as it did: the seed,
// the match options, the autopilot's skill, the screen size, the stored
// settings the match started from (the profile among them) and a digest of
// the content. Never a key: the data folder's other files stay out.
class MatchRecording {
public:
    // The header of a new recording, taken before the game boots.
    static nlohmann::json Header(const AppOptions& options, const char* mode);
    // The options to play `recording` back with: those of the recorded match,
    // its settings to be kept in memory (replaySettings: a replay writes no
    // file, and the player's own profile is never touched). Throws
    // std::runtime_error.
    static AppOptions ReplayOptions(const engine::InputRecording& recording, const AppOptions& base);
    // The screen size the recorded match saw.
    static void RestoreScreen(const engine::InputRecording& recording);
    // Writes `recording` to `file`, readable by the owner only (a regular
    // file through a temporary one beside it); false with the reason.
    static bool Save(const engine::InputRecording& recording, const std::string& file, std::string* error);
};

}  // namespace app
