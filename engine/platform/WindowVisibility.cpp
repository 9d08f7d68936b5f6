/*
 * Holds one hidden flag for the whole process and tells the registered listeners when it flips.
 * Changes come in through SetHidden, called by the window or, in a browser, by the page callback
 * that WatchPage installs.
 */
#include "engine/platform/WindowVisibility.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {
struct State {
    bool hidden = false;
    int nextId = 1;
    std::vector<std::pair<int, WindowVisibility::Listener>> listeners;
};
State& S() {
    static State s;
    static const bool resettable = ProcessState::AddReset(&WindowVisibility::ResetForTests);
    (void)resettable;
    return s;
}

#ifdef __EMSCRIPTEN__
EM_BOOL OnPageVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    WindowVisibility::SetHidden(e->hidden != 0);
    return EM_FALSE;
}
#endif
}  // namespace

bool WindowVisibility::hidden() { return S().hidden; }

void WindowVisibility::SetHidden(bool hidden) {
    State& s = S();
    if (s.hidden == hidden) return;
    s.hidden = hidden;
    // A copy: a listener may add or remove listeners; one removed meanwhile is not called.
    auto listeners = s.listeners;
    // Listeners added during this round first hear the next change, and one that removes itself
    // keeps running from the copy.
    for (auto& [id, listener] : listeners) {
        const bool stillThere = std::any_of(s.listeners.begin(), s.listeners.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) listener(hidden);
    }
}

int WindowVisibility::AddListener(Listener listener) {
    State& s = S();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids count up from 1 and are not reused, not even after ResetForTests, so a stale id cannot
    // remove a newer listener.
    return s.nextId++;
}

void WindowVisibility::RemoveListener(int id) {
    auto& list = S().listeners;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void WindowVisibility::WatchPage() {
#ifdef __EMSCRIPTEN__
    static bool watching = false;
    if (watching) return;
    watching = true;
    EmscriptenVisibilityChangeEvent now;
    // The callback reports only changes, so a page that is already hidden at the start must be
    // asked for here.
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) SetHidden(now.hidden != 0);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnPageVisibility);
#endif
}

void WindowVisibility::ResetForTests() {
    State& s = S();
    s.hidden = false;
    s.listeners.clear();
}

}  // namespace engine
