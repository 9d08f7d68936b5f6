#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/WindowVisibility.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {

// Tries the normal driver first and the offscreen one only when neither the environment nor the
// caller has already settled the choice. On failure `error` holds the reason, or both reasons when
// the second attempt fails too.
bool InitVideo(bool preferOffscreen, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (preferOffscreen && !driverChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied into a string at once, because a later SDL call can overwrite SDL's own error text.
    error = SDL_GetError();
    if (driverChosen || preferOffscreen) return false;
    // No display: draw offscreen instead.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        Log::Info("no display ({}); drawing offscreen", error);
        return true;
    }
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* errorOut) {
    std::string error;
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (errorOut) *errorOut = why;
        return nullptr;
    };
    if (!InitVideo(options.preferOffscreen, error)) return fail("cannot open the video system: " + error);

#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0 (the page checks for it before the game starts).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const char* contextName = "a WebGL 2";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    const char* contextName = "an OpenGL 3.3 core";
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->m_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // On a display smaller than the window (a small laptop, a phone-sized
    // screen) the window takes the whole usable area instead of running off
    // its edges. The offscreen driver's display is a made-up one: keep the size asked.
    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (w->m_driver != "offscreen" && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    w->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->m_window) return fail(std::string("cannot create the window: ") + SDL_GetError());
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) return fail(std::string("cannot create ") + contextName + " context: " + SDL_GetError());
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->m_fullScreen = options.fullScreen;
    // A window made hidden on purpose (screenshots) is not a player looking away.
    w->m_followsVisibility = !options.hidden;
    if (w->m_followsVisibility) WindowVisibility::WatchPage();
    return w;
}

Window::~Window() {
    // The reverse of the order in Create: the context goes before its window, and both before the
    // video system. The null checks serve a Window that Create gave up on halfway.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) m_closeRequested = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            e.window.windowID == SDL_GetWindowID(m_window))
            m_closeRequested = true;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullScreen();
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(m_window))
            FollowVisibility(e.window.event);
        if (listener) listener(e);
    }
}

void Window::FollowVisibility(uint8_t windowEvent) const {
#ifdef __EMSCRIPTEN__
    // The page's visibility comes straight from the browser (WindowVisibility::WatchPage):
    // these queued copies arrive only after the page is back.
    (void)windowEvent;
#else
    if (!m_followsVisibility) return;
    switch (windowEvent) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            WindowVisibility::SetHidden(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            WindowVisibility::SetHidden(false);
            break;
        default:
            break;
    }
#endif
}

void Window::SetFullScreen(bool fullScreen) {
    // The flag changes only when SDL reports success, so ToggleFullScreen keeps working from the
    // real state after a failed switch.
    if (SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullScreen = fullScreen;
    else Log::Warning("full screen switch failed: {}", SDL_GetError());
}

void Window::DrawableSize(int& w, int& h) const {
    w = h = 0;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer to its CSS size times the
    // device pixel ratio on every resize and turn of the phone; SDL learns of
    // some of them only later, so the canvas itself is the truth.
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w > 0 && h > 0) return;
#endif
    SDL_GL_GetDrawableSize(m_window, &w, &h);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return w > 0 ? w : 1;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return h > 0 ? h : 1;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_window); }

int Window::displayRefreshRate() const {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(m_window);
    // SDL reports a rate of 0 when it does not know it, which falls through to 60 just as a failed
    // query does.
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

}  // namespace engine
