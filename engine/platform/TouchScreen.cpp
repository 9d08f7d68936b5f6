#include "engine/platform/TouchScreen.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A phone's or tablet's browser reports touch points; some older ones only
// the touchstart handler. Either means a finger is the pointer. (Double
// quotes and no "!==": the macro passes its body through the preprocessor.)
// clang-format off
EM_JS(int, topdown_browser_has_touch, (), {
    var points = typeof navigator != "undefined" && navigator.maxTouchPoints > 0;
    var handler = typeof window != "undefined" && ("ontouchstart" in window);
    return (points || handler) ? 1 : 0;
});
// clang-format on
#endif

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
std::optional<bool>& Forced() {
    static std::optional<bool> forced;
    static const bool resettable = ProcessState::AddReset([] { forced.reset(); });
    (void)resettable;
    return forced;
}
}  // namespace

bool TouchScreen::Present() {
    if (const std::optional<bool>& forced = Forced()) return *forced;
#ifdef __EMSCRIPTEN__
    return topdown_browser_has_touch() != 0;
#else
    return SDL_GetNumTouchDevices() > 0;
#endif
}

void TouchScreen::Force(std::optional<bool> present) { Forced() = present; }

}  // namespace engine
