/*
 * Implements the rotation helpers that Math.h only declares, building on the vector helpers
 * defined there. Directions are normalised before use, and angles are taken and returned in
 * degrees.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-12f) return kIdentity;
    Vector3 u = Normalized(up);
    // For f = (0, 1, 0) the substitute up is (0, 0, -1), which makes right (1, 0, 0).
    if (std::fabs(glm::dot(f, u)) > 0.9999f) {
        // Looking straight along up: pick any perpendicular up.
        u = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -Sign(f.y));
        u = Normalized(ProjectOnPlane(u, f));
    }
    Vector3 r = Normalized(glm::cross(u, f));
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    sx = Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y carries
    // both.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    // Turns asin and atan2 results such as -90 into 270.
    auto wrap = [](float deg) { return deg < 0.f ? deg + 360.f : deg; };
    return {wrap(Rad2Deg(x)), wrap(Rad2Deg(y)), wrap(Rad2Deg(z))};
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

}  // namespace engine
