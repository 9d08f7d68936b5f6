/*
 * Keeps what game code asks of the window loop in one process-wide State, and passes pause changes
 * on to components. The request calls only store a value, so the loop has to poll quitRequested
 * and TakeFullScreenRequest to act on them.
 */
#include "engine/platform/Application.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct State {
    bool quit = false;
    // Empty means no request is pending; false is a real request, for a window.
    std::optional<bool> fullScreen;
};
State& S() {
    static State s;
    static const bool resettable = ProcessState::AddReset(&Application::ResetForTests);
    (void)resettable;
    return s;
}
}  // namespace

bool Application::isMobilePlatform() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

void Application::NotifyApplicationPause(bool paused) {
    // Rare (focus changes), so a walk over the loaded scenes is cheap enough.
    for (GameObject* go : AllActiveGameObjects()) {
        // Walked by index with the size read anew each turn, so a component that a handler appends
        // is reached too.
        auto& components = go->components();
        for (size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i].get(); c && c->IsBehaviour() && c->enabled())
                c->OnApplicationPause(paused);
    }
}

bool Application::canQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }

void Application::RequestFullScreen(bool fullScreen) { S().fullScreen = fullScreen; }

// Only the latest request survives: true and then false requested before a take give one
// successful take with fullScreen = false. Without a request the argument is left untouched.
bool Application::TakeFullScreenRequest(bool& fullScreen) {
    if (!S().fullScreen) return false;
    fullScreen = *S().fullScreen;
    S().fullScreen.reset();
    return true;
}

void Application::ResetForTests() { S() = State{}; }

}  // namespace engine
