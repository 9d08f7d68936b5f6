#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    // Larger than any recording the game writes (a day-long match with its profile).
    static constexpr size_t kMaxFileBytes = size_t(1) << 30;
    // The header carries the profile's files; a frame's line is a few hundred bytes.
    static constexpr size_t kMaxHeaderBytes = size_t(64) << 20, kMaxFrameBytes = size_t(64) << 10;
    // More of each than a frame ever reports: a made-up line cannot make a frame large.
    static constexpr size_t kMaxKeyRepeats = 64, kMaxTextBytes = 256, kMaxFingers = 20, kMaxGamepads = 8, kMaxAxes = 16,
                            kMaxAxisName = 64;
    // Tells what is wrong with a header ("" when it may be played): run before
    // anything the header asks for is allocated.
    using HeaderCheck = std::function<std::string(const nlohmann::json& header)>;

    struct Frame {
        float dt = 0.f;
        InputFrame input;
    };

    nlohmann::json header = nlohmann::json::object();
    std::vector<Frame> frames;

    bool Save(const std::filesystem::path& file, std::string* error) const;
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string* error,
                                              const HeaderCheck& checkHeader = {}, size_t maxBytes = kMaxFileBytes);
    // The same from the bytes of a file; `name` heads the messages.
    static std::optional<InputRecording> Parse(std::string_view text, const std::string& name, std::string* error,
                                               const HeaderCheck& checkHeader = {});

    static nlohmann::json FrameToJson(const Frame& frame);
    static Frame FrameFromJson(const nlohmann::json& j);  // throws nlohmann::json::exception on bad input
};

}  // namespace engine
