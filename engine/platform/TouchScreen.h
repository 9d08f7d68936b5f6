#pragma once
#include <optional>

namespace engine {

// Whether the device has a touch screen: SDL's touch devices on the desktop
// (they are known once the video system is up), the browser's touch points
// in a web build. A forced answer (tests, tools) stands until cleared.
class TouchScreen {
public:
    static bool Present();
    // nullopt asks the device again.
    static void Force(std::optional<bool> present);
};

}  // namespace engine
