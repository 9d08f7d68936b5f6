/*
 * Fits a capsule to the object's scale, with one helper applying the same scaling rule to the
 * world bounds and to the Bullet shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::fabs(radius);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    m_height = std::fabs(height);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // An axis outside the enum goes to the nearest end, so 5 becomes ZAxis. Other methods index
    // vectors with this value.
    m_direction = Clamp(axis, 0, 2);
    ShapeChanged();
}

// Radius scales with the larger of the two cross axes, the height with the axis itself.
static void Scaled(float radius, float height, int axis, const Vector3& scale, float& r, float& h) {
    Vector3 s = glm::abs(scale);
    float cross = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    r = radius * cross;
    // The two caps set the least height: radius 0.5 and height 2 along Y at scale (3, 1, 1) give r
    // = 1.5 and h = 3, a sphere.
    h = std::max(height * s[axis], 2.f * r);
}

Bounds CapsuleCollider::LocalBounds() const {
    Vector3 size(m_radius * 2.f);
    size[m_direction] = std::max(m_height, 2.f * m_radius);
    return Bounds(center(), size);
}

Bounds CapsuleCollider::bounds() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    float r, h;
    Scaled(m_radius, m_height, m_direction, s, r, h);
    Quaternion q = t->rotation();
    Vector3 c = t->position() + q * (center() * s);
    Vector3 axis(0);
    axis[m_direction] = 1.f;
    // Reaches from the centre to one cap's centre, 0.5 for the default sizes at scale 1. Growing
    // that segment's box by r covers the caps at any rotation.
    Vector3 half = q * axis * (0.5f * h - r);
    return Bounds::FromMinMax(glm::min(c - half, c + half) - Vector3(r), glm::max(c - half, c + half) + Vector3(r));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) {
    float r, h;
    Scaled(m_radius, m_height, m_direction, scale, r, h);
    r = std::max(r, 1e-4f);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 leave 1.
    float cyl = std::max(0.f, h - 2.f * r);
    if (m_direction == XAxis) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (m_direction == ZAxis) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

}  // namespace engine
