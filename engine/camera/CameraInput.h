#pragma once
#include <functional>
#include <string>

namespace engine {

// The one input-axis reader the cameras call each frame ("Mouse X", "Mouse Y"
// and the like). By default it is the input area's named axes; a touch area
// replaces it so that dragging a finger turns the camera.
class CameraInput {
public:
    using AxisReader = std::function<float(const std::string& axisName)>;

    static float GetAxis(const std::string& axisName);
    // An empty reader puts the default back.
    static void SetAxisReader(AxisReader reader);
    static bool HasCustomReader();
};

}  // namespace engine
