#pragma once

namespace engine {

// Whether the frames are shown to anyone. A headless match shows nothing, so
// work that only dresses the picture (marks under the characters, scenery
// fading out of the camera's way) is skipped there; the match plays the same.
class Presentation {
public:
    static bool shown();
    static void SetShown(bool shown);
};

}  // namespace engine
