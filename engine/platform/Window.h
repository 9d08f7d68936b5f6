#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Top-Down Shooter";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;
    bool fullScreen = false;
    bool vsync = false;
    // Use SDL's offscreen video driver (EGL, no display needed) unless SDL_VIDEODRIVER says otherwise.
    bool preferOffscreen = false;
};

// The game's SDL window with its OpenGL 3.3 core context (in a browser, WebGL 2
// on the page's canvas "#canvas"). When no display can be opened it falls back
// to SDL's offscreen driver, so screenshots and tests work on machines without
// a desktop. F11 toggles full screen; closing the window asks the loop to
// stop; minimising or hiding it, and showing it again, goes to WindowVisibility.
class Window {
public:
    // nullptr (and the reason in `error`) when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles window events (close, F11, hidden and shown) and hands every event to `listener`.
    void PollEvents(const std::function<void(const SDL_Event&)>& listener = {});
    bool closeRequested() const { return m_closeRequested; }
    void RequestClose() { m_closeRequested = true; }

    void SetFullScreen(bool fullScreen);
    void ToggleFullScreen() { SetFullScreen(!m_fullScreen); }
    bool fullScreen() const { return m_fullScreen; }

    // Size of the GL drawable in pixels (what the renderer draws and Screen reports).
    int drawableWidth() const;
    int drawableHeight() const;
    void SwapBuffers();
    // Refresh rate of the display the window is on (60 when unknown).
    int displayRefreshRate() const;

    SDL_Window* sdlWindow() const { return m_window; }
    void* glContext() const { return m_context; }
    const std::string& videoDriver() const { return m_driver; }

private:
    Window() = default;
    void FollowVisibility(uint8_t windowEvent) const;
    void DrawableSize(int& w, int& h) const;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::string m_driver;
    bool m_closeRequested = false;
    bool m_fullScreen = false;
    bool m_followsVisibility = false;
};

}  // namespace engine
