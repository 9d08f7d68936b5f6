/*
 * Sizes the 3D scene's target and maps a camera's screen rectangle into it.
 */
#include "engine/render/SceneViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

std::array<int, 2> SceneResolution(int width, int height, float scale) {
    if (scale >= 1.f) return {width, height};
    // At least a tenth: 1280x720 at 0.6 gives 768x432, at 0.02 it gives 128x72.
    scale = std::max(scale, 0.1f);
    return {std::max(1, int(std::lround(float(width) * scale))), std::max(1, int(std::lround(float(height) * scale)))};
}

std::array<int, 4> SceneViewport(const Camera& cam, int width, int height) {
    const Rect px = cam.pixelRect();
    // Screen pixels to target pixels: a 768 wide target on a 1280 wide screen gives 0.6.
    const float sx = float(width) / float(Screen::width()), sy = float(height) / float(Screen::height());
    return {int(px.x * sx), int(px.y * sy), std::max(1, int(px.width * sx)), std::max(1, int(px.height * sy))};
}

}  // namespace engine
