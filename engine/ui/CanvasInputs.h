#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Canvas;

// Everything an overlay canvas's picture is drawn from, read straight from
// its objects: activity and enabled flags, the tree's order, the rectangles,
// scales and rotations, the groups, masks and shadows, and every field of
// its images and texts. Recorded once; while a later reading equals the
// recorded one bit for bit, the canvas draws exactly what it drew then.
// Fields stay public, so this reads them rather than waiting for a mark.
class CanvasInputs {
public:
    // How a texture becomes the id it is drawn with (part of what an image draws).
    using Resolve = uintptr_t (*)(const void* context, const Texture2D& texture);
    struct Screen {
        int width = 0, height = 0;  // the picture painted
        int screenWidth = 0, screenHeight = 0;
        const void* atlas = nullptr;  // the font atlas's texture id
        Resolve resolve = nullptr;
        const void* resolveContext = nullptr;
    };

    void Record(Canvas& canvas, const Screen& screen);
    // True while every input equals the recorded one (stops at the first difference).
    bool Matches(Canvas& canvas, const Screen& screen) const;
    void Forget() { m_words.clear(); }
    bool recorded() const { return !m_words.empty(); }

private:
    std::vector<uint64_t> m_words;
};

}  // namespace engine::ui
