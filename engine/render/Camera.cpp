/*
 * Keeps the list of enabled cameras and converts points between world, viewport (0 to 1) and
 * screen pixels. The conversions build on two matrices, worldToCameraMatrix and projectionMatrix,
 * computed afresh from the transform and the public fields on each call; the screen versions only
 * add the camera's pixelRect to the viewport ones.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}

// At least one pixel; a size past the range of int (a made-up screen) keeps int's largest.
int WholePixels(float size) {
    // Written as a negation so that NaN also gives 1.
    if (!(size >= 1.f)) return 1;
    // The limit is 2^31, since a float cannot hold int's largest exactly, and casting a float that
    // size to int is undefined.
    if (size >= 2147483648.f) return std::numeric_limits<int>::max();
    return static_cast<int>(size);
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return WholePixels(pixelRect().width); }
int Camera::pixelHeight() const { return WholePixels(pixelRect().height); }
// Both sizes are at least 1, so this never divides by zero.
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Matrix4x4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, which keeps the matrix finite whatever the fields
    // hold.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(Deg2Rad(Clamp(fieldOfView, 0.01f, 179.f)), aspect(), n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 pose = glm::translate(Matrix4x4(1), t->position()) * glm::toMat4(t->rotation());
    // The engine looks along +Z and GL's eye along -Z, so z is mirrored after the pose is undone.
    return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 eye = worldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = projectionMatrix() * eye;
    // A point in the camera's own plane has w of 0 in perspective; a tiny w stands in for the
    // division.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// The inverse of WorldToViewportPoint. In perspective, (0.5, 0.5, 10) gives the eye point (0, 0,
// -10), which is 10 units ahead of the camera along its +Z.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    // Eye-space point at distance vp.z on the ray through the viewport point.
    Matrix4x4 invProj = glm::inverse(projectionMatrix());
    Vector4 ndc(vp.x * 2.f - 1.f, vp.y * 2.f - 1.f, -1.f, 1.f);
    Vector4 nearEye = invProj * ndc;
    nearEye /= nearEye.w;
    Vector3 eye;
    if (orthographic) {
        // Orthographic rays are parallel, so x and y are the same at every depth.
        eye = Vector3(nearEye.x, nearEye.y, -vp.z);
    } else {
        Vector3 dir = Vector3(nearEye) / -nearEye.z;  // z = -1
        eye = dir * vp.z;
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(eye, 1.f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint({(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z});
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // The ray starts on the near plane and passes through the same viewport point one unit deeper;
    // vp.z is ignored.
    Vector3 a = ViewportToWorldPoint({vp.x, vp.y, n});
    Vector3 b = ViewportToWorldPoint({vp.x, vp.y, n + 1.f});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    Rect r = pixelRect();
    return ViewportPointToRay({(s.x - r.x) / r.width, (s.y - r.y) / r.height, 0.f});
}

}  // namespace engine
