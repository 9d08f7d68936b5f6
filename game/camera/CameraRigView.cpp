/*
 * Converts between world, eye and screen space from the pose of the camera's rig instead of the
 * camera itself. RigOf picks the transform that both WorldToCamera and Forward read, and the two
 * screen conversions go through WorldToCamera, so they agree on one view. Projection and pixel
 * rectangle still come from the camera.
 */
#include "game/camera/CameraRigView.h"

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

// The rig the brain on this camera places, when the camera sits in it.
const engine::Transform* RigOf(const engine::Camera& camera) {
    const engine::Transform* self = camera.transform();
    const auto* brain = camera.GetComponent<engine::CameraBrain>();
    const engine::Transform* rig = brain ? brain->Rig.get() : nullptr;
    // The rig counts only as the camera's direct parent; otherwise the camera's own transform is
    // used.
    return rig && self->parent() == rig ? rig : self;
}

}  // namespace

Matrix4x4 CameraRigView::WorldToCamera(const engine::Camera& camera) {
    const engine::Transform* t = RigOf(camera);
    const Matrix4x4 pose = glm::translate(Matrix4x4(1), t->position()) * glm::toMat4(t->rotation());
    // The pose leaves scale out, and the flip makes the eye look along -Z: a point 10 ahead of the
    // rig gets eye z = -10, which WorldToScreenPoint returns as depth 10.
    return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 CameraRigView::Forward(const engine::Camera& camera) { return RigOf(camera)->forward(); }

Vector3 CameraRigView::WorldToScreenPoint(const engine::Camera& camera, const Vector3& world) {
    const Vector4 eye = WorldToCamera(camera) * Vector4(world, 1);
    const Vector4 clip = camera.projectionMatrix() * eye;
    // Keeps the divisions below finite for a point in the plane of the eye.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    const engine::Rect r = camera.pixelRect();
    return {r.x + (clip.x / w + 1.f) * 0.5f * r.width, r.y + (clip.y / w + 1.f) * 0.5f * r.height, -eye.z};
}

engine::Ray CameraRigView::ScreenPointToRay(const engine::Camera& camera, const Vector3& screen) {
    const engine::Rect r = camera.pixelRect();
    const float vx = (screen.x - r.x) / r.width, vy = (screen.y - r.y) / r.height;
    const Matrix4x4 invProj = glm::inverse(camera.projectionMatrix());
    Vector4 nearEye = invProj * Vector4(vx * 2.f - 1.f, vy * 2.f - 1.f, -1.f, 1.f);
    // Undoes the perspective divide, giving a true eye-space point on the near plane.
    nearEye /= nearEye.w;
    const Matrix4x4 toWorld = glm::inverse(WorldToCamera(camera));
    // Two eye-space points on the ray through the pixel, as the camera itself takes them.
    const float n = std::max(camera.nearClipPlane, 1e-4f);
    auto at = [&](float depth) {
        Vector3 eye;
        // Orthographic rays are parallel, so x and y stay the same at any depth; in perspective
        // the point is scaled along its line from the eye until its z is -depth.
        if (camera.orthographic) eye = Vector3(nearEye.x, nearEye.y, -depth);
        else eye = Vector3(nearEye) / -nearEye.z * depth;
        return Vector3(toWorld * Vector4(eye, 1.f));
    };
    const Vector3 a = at(n), b = at(n + 1.f);
    return engine::Ray(a, b - a);
}

}  // namespace game
