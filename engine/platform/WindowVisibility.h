#pragma once
#include <functional>

namespace engine {

// Whether the game's window can be seen: minimised or hidden on the desktop,
// a page in a background tab or behind another app on a phone. The window
// reports its SDL events here; in a browser the page's own visibility events
// come straight in (WatchPage), because the browser stops the frame loop of a
// hidden page and SDL's queued events would only be read once it is back.
// Listeners hear each change once.
class WindowVisibility {
public:
    using Listener = std::function<void(bool hidden)>;

    static bool hidden();
    // The window went out of sight (true) or came back (false); a repeat changes nothing.
    static void SetHidden(bool hidden);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // In a browser, follows the page's visibility from now on; nothing natively.
    static void WatchPage();

    static void ResetForTests();
};

}  // namespace engine
