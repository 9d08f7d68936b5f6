#pragma once
// Game math on top of GLM. Y is up, +Z is forward, +X is right. Angles in the
// game-facing helpers are degrees.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

// The transcendental functions of the simulation, one implementation for
// every platform: glibc and the web build's C library round some results
// differently, and one ulp is enough to part two matches of the same seed.
// Computed in double from + - * / and sqrt only (built without contraction
// into fused multiply-adds), so every build gets the same bits. The C
// library's float functions (sinf, cosf, ...) are these too, so the physics
// library and GLM use them as well.
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Atan(float x);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);
float Hypot(float x, float y);

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // Scales alpha along with the colour and does not clamp, so white times 2 is (2, 2, 2, 2).
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

// The components are given as w, x, y, z.
inline const Quaternion kIdentity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline float Deg2Rad(float d) { return d * 0.017453292519943295f; }
inline float Rad2Deg(float r) { return r * 57.29577951308232f; }
inline float LinearToGammaSpace(float v) {
    if (v <= 0.f) return 0.f;
    if (v <= 0.0031308f) return 12.92f * v;
    if (v < 1.f) return 1.055f * Pow(v, 0.41666f) - 0.055f;
    return Pow(v, 0.45454545f);
}
inline float GammaToLinearSpace(float v) {
    if (v <= 0.04045f) return v / 12.92f;
    return Pow((v + 0.055f) / 1.055f, 2.4f);
}

inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    return sq < 1e-12f ? v : v - normal * (glm::dot(v, normal) / sq);
}
// Unsigned angle in degrees between two vectors.
inline float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.f;
    return Rad2Deg(Acos(Clamp(glm::dot(from, to) / denom, -1.f, 1.f)));
}
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.f ? -a : a;
}

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
inline Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(Deg2Rad(x), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(Deg2Rad(y), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(Deg2Rad(z), Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees (0..360) of a rotation, the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(Deg2Rad(degrees), Normalized(axis));
}
// Rotation whose forward (+Z) looks along `forward` with `up` kept upward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::lerp(a, glm::dot(a, b) < 0 ? -b : b, Clamp01(t)));
}
inline float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : Rad2Deg(Acos(d) * 2.f);
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;  // signed distance of the origin from the plane along the normal
    Plane() = default;
    // The distance uses the member normal, already normalised because it is declared first. Normal
    // (0, 2, 0) through (0, 3, 0) stores (0, 1, 0) and -3, so a point at y = 5 is 2 away.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
    // Distance along the ray to the plane, or nothing when the ray runs parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const {
        float denom = glm::dot(ray.direction, normal);
        if (std::fabs(denom) < 1e-6f) return std::nullopt;
        // From (0, 5, 0) heading down to the plane y = 0, this is -(5 + 0) / -1 = 5. The plane can
        // be hit from either side.
        float t = -(glm::dot(ray.origin, normal) + distance) / denom;
        if (t < 0.f) return std::nullopt;
        return t;
    }
};

struct Bounds {
    Vector3 center{0};
    // Half the size along each axis.
    Vector3 extents{0};
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool Contains(const Vector3& p) const {
        Vector3 a = min(), b = max();
        // Points on the faces count as inside; Intersects likewise counts touching boxes.
        return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // A default Bounds is a point at the origin, so growing one keeps the origin inside.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        // Two opposite corners are enough to cover an axis-aligned box.
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
};

}  // namespace engine
