#pragma once

namespace engine {

// The size of the picture the game draws into, in pixels. The window sets it
// every frame; headless runs keep the default 1280x720 so cameras and UI
// layout behave as on a desktop window.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreen(bool fullScreen);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace engine
