/*
 * Holds one process-wide screen state behind static accessors. The state is created on first use,
 * and at that moment a callback is registered with ProcessState that puts the defaults back.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 96.f;
    bool fullScreen = false;
};
State& S() {
    static State s;
    // A static initialiser runs once, so repeated calls to S() don't register the reset again.
    static const bool resettable = ProcessState::AddReset([] { s = State{}; });
    (void)resettable;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetSize(int w, int h) {
    // Keeping both sides at 1 or more lets callers divide by them or take their logarithm.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetFullScreen(bool f) { S().fullScreen = f; }

}  // namespace engine
