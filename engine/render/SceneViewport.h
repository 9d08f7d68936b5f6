#pragma once
#include <array>

namespace engine {

class Camera;

// The 3D scene's resolution for a frame of width x height drawn at `scale`
// (below 1 the scene is drawn smaller and scaled up; the UI is not).
std::array<int, 2> SceneResolution(int width, int height, float scale);

// A camera's viewport (x, y, width, height) in the pixels of a target of
// width x height. The camera itself always works in the screen's pixels
// (Screen), so aiming with the mouse or a touch reads full-size window
// coordinates whatever size the scene is drawn at.
std::array<int, 4> SceneViewport(const Camera& cam, int width, int height);

}  // namespace engine
