#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// Immediate drawing from OnGUI: full-screen fades, debug labels. Rects are
// in GUI coordinates: pixels from the top-left corner, y down. What is drawn
// shows over the canvases; lower `depth` draws on top. The list is emptied
// every frame before OnGUI runs; headless runs record it and draw nothing.
class GUI {
public:
    static int depth;
    static Color color;

    static void DrawTexture(const Rect& position, Texture2D* texture);
    static void Label(const Rect& position, const std::string& text, int fontSize = 14);

    struct Command {
        enum class Kind { Texture, Label } kind = Kind::Texture;
        Rect rect;
        Texture2D* texture = nullptr;  // nullptr: a plain colour
        std::string text;
        int fontSize = 14;
        Color color = Color::white();
        int depth = 0;
        uint64_t order = 0;
    };
    // This frame's commands, in the order they should be drawn.
    static std::vector<Command> commands();
    static void Clear();
};

}  // namespace engine::ui
