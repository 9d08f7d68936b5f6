#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

// A recording's header holds the options of the match it recorded: each is
// checked against the range the command line allows for it, so a damaged
// or made-up header is refused, naming the field, before any of it is used
// (a hundred thousand bots, a wrapped seed, a trillion frames).
class ReplayHeaderCheck {
public:
    ReplayHeaderCheck() = delete;

    // The most frames a recording holds: the longest match the command line
    // allows, with an hour of menus and loading around it, at 60 frames a second.
    static constexpr uint64_t kMaxFrames = static_cast<uint64_t>((86400 + 3600) * 60);
    // A profile file larger than this is not one (the recording leaves such files out).
    static constexpr uint64_t kLargestProfileFile = 8u << 20;
    static constexpr size_t kMaxProfileFiles = 64;

    // "" when the header may be played, else what is wrong with it.
    static std::string Check(const nlohmann::json& header);
};

}  // namespace app
