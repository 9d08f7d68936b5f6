#pragma once
#include <string>

namespace content {

// What the web page (and its tests and benchmarks) read of the running game, as one JSON
// object: the active scene, the match state, the player's character (place,
// rounds in the magazine, touch controls), the account's experience and the
// player's name. The
// web build exports it to the page as `topdown_probe()`.
class PageProbe {
public:
    PageProbe() = delete;
    static std::string Json();
    // Where the named UI object shown now lies on the screen, in pixels from
    // the top left ({"x","y","width","height"}; {} when none is shown).
    static std::string WidgetRect(const std::string& name);
};

}  // namespace content
