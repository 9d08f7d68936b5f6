#pragma once

namespace engine {

// What the running program offers game code beyond the scene: whether it is
// a mobile build, the foreground state (components hear OnApplicationPause),
// and requests the window loop carries out: quit, full screen.
class Application {
public:
    static bool isMobilePlatform();

    // The window lost (paused = true) or regained the foreground: every
    // active component of the loaded scenes gets OnApplicationPause.
    static void NotifyApplicationPause(bool paused);

    // Whether the program can end itself: a browser's page cannot (the player closes the tab).
    static bool canQuit();
    static void Quit();
    static bool quitRequested();

    // Asks for full screen or a window; the window loop applies it.
    static void RequestFullScreen(bool fullScreen);
    // The pending request, cleared by taking it; false when there is none.
    static bool TakeFullScreenRequest(bool& fullScreen);

    static void ResetForTests();
};

}  // namespace engine
