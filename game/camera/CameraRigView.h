#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

// The camera as the rules read it: where its rig (placed by the brain from
// the zones, the follow camera and its turns) puts it, without the shakes
// that move the camera inside the rig. Walking directions and aim are read
// against this view, so what a shake shows never turns a step or a shot.
// A camera outside a brain's rig is read as it stands.
class CameraRigView {
public:
    static engine::Vector3 Forward(const engine::Camera& camera);
    static engine::Ray ScreenPointToRay(const engine::Camera& camera, const engine::Vector3& screen);
    static engine::Vector3 WorldToScreenPoint(const engine::Camera& camera, const engine::Vector3& world);
    // World to eye space (the eye looks along -Z), as Camera::worldToCameraMatrix.
    static engine::Matrix4x4 WorldToCamera(const engine::Camera& camera);
};

}  // namespace game
