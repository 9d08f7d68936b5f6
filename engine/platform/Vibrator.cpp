/*
 * Turns a vibration request into a rumble on each connected game pad and keeps a list of the
 * requests.
 */
#include "engine/platform/Vibrator.h"

#include <algorithm>
#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
std::vector<int64_t>& Requests() {
    static std::vector<int64_t> r;
    static const bool resettable = ProcessState::AddReset(&Vibrator::ClearRequests);
    (void)resettable;
    return r;
}
}  // namespace

void Vibrator::Vibrate(int64_t milliseconds) {
    // Recorded before the check below, so zero and negative durations show up in the list although
    // they rumble nothing.
    Requests().push_back(milliseconds);
    if (milliseconds <= 0) return;
    // Rumble gets an int, so a longer duration is capped at the largest int instead of wrapping.
    int ms = static_cast<int>(std::min<int64_t>(milliseconds, std::numeric_limits<int>::max()));
    for (int i = 0; i < Input::gamepadCount(); ++i) Input::Rumble(i, 0.6f, 0.9f, ms);
}

bool Vibrator::hasVibrator() { return Input::gamepadCount() > 0; }

const std::vector<int64_t>& Vibrator::requests() { return Requests(); }

void Vibrator::ClearRequests() { Requests().clear(); }

}  // namespace engine
