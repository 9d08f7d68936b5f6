// A recording as a player (or anyone) may hand the game to replay: it is
// played only when its header holds the options of a match the command line
// could have started and every frame is whole; what is refused says why in a
// short message. A frame that is read writes back and reads again the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ReplayHeaderCheck.h"
#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::InputRecording;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto recording = InputRecording::Parse(text, "fuzz", &error, app::ReplayHeaderCheck::Check);
    if (!recording) {
        // "fuzz:LINE: " and one cut line of the reason; never the input itself.
        if (error.empty() || error.size() > 240) __builtin_trap();
        return 0;
    }
    if (!app::ReplayHeaderCheck::Check(recording->header).empty()) __builtin_trap();
    if (recording->frames.size() != recording->header["frames"].get<uint64_t>()) __builtin_trap();
    for (const InputRecording::Frame& frame : recording->frames) {
        if (!(frame.dt >= 0.f && frame.dt <= 1.f)) __builtin_trap();
        const nlohmann::json written = InputRecording::FrameToJson(frame);
        if (InputRecording::FrameToJson(InputRecording::FrameFromJson(written)) != written) __builtin_trap();
    }
    return 0;
}
