#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputFrame.h"

namespace engine {

// A run's input as the game read it, frame by frame, with each frame's time
// step, so that playing it back through the same game from
// the same start reproduces the run. `header` holds whatever the program
// needs to set up that start again (seed, options, profile, screen size).
//
// On disk: one JSON object per line, the header first, then one line per
// frame listing only what is not at rest.
struct InputRecording {
    static constexpr int kFormatVersion = 1;

    struct Frame {
        float dt = 0.f;
        InputFrame input;
    };

    nlohmann::json header = nlohmann::json::object();
    std::vector<Frame> frames;

    bool Save(const std::filesystem::path& file, std::string* error) const;
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string* error);

    static nlohmann::json FrameToJson(const Frame& frame);
    static Frame FrameFromJson(const nlohmann::json& j);  // throws nlohmann::json::exception on bad input
};

}  // namespace engine
