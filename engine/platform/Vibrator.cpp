/*
 * Turns a vibration request into a pulse on the browser's vibrator, in a web build, and a rumble
 * on the connected gamepads. Each request is also kept in a process-wide list, which grows until
 * ClearRequests empties it.
 */
#include "engine/platform/Vibrator.h"

#include <algorithm>
#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The phone's own vibrator through the page (absent on desktops and iPhones).
// The JavaScript below keeps its own layout.
// clang-format off
EM_JS(void, topdown_vibrate, (int ms), {
    if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, topdown_has_vibrator, (), { return typeof navigator != "undefined" && navigator.vibrate ? 1 : 0; });
// clang-format on
#endif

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
    // Recorded before the check below, so requests of zero or less show up in the list although
    // they start nothing.
    Requests().push_back(milliseconds);
    if (milliseconds <= 0) return;
    // Capped before narrowing: 3000000000 becomes 2147483647, where a bare cast would typically
    // turn negative.
    int ms = static_cast<int>(std::min<int64_t>(milliseconds, std::numeric_limits<int>::max()));
#ifdef __EMSCRIPTEN__
    topdown_vibrate(ms);
#endif
    for (int i = 0; i < Input::gamepadCount(); ++i) Input::Rumble(i, 0.6f, 0.9f, ms);
}

bool Vibrator::hasVibrator() {
#ifdef __EMSCRIPTEN__
    // A page without a vibrator falls through to the gamepads, which Vibrate drives in a web build
    // too.
    if (topdown_has_vibrator()) return true;
#endif
    return Input::gamepadCount() > 0;
}

// A reference to the live list: later calls to Vibrate add to it and ClearRequests empties it.
const std::vector<int64_t>& Vibrator::requests() { return Requests(); }

void Vibrator::ClearRequests() { Requests().clear(); }

}  // namespace engine
