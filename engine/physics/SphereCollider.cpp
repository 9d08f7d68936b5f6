/*
 * Turns a centre, a radius and the object's scale into a world-space box and a Bullet sphere; both
 * use the largest absolute scale axis, so uneven scale still gives a sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"

namespace engine {

static float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void SphereCollider::SetRadius(float radius) {
    m_radius = std::fabs(radius);
    ShapeChanged();
}

Bounds SphereCollider::bounds() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    Vector3 c = t->position() + t->rotation() * (center() * s);
    // Radius 0.5 under scale (1, -3, 2) gives edges of 2 * 0.5 * 3 = 3.
    return Bounds(c, Vector3(2.f * m_radius * MaxAbs(s)));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) {
    return std::make_unique<btSphereShape>(std::max(1e-4f, m_radius * MaxAbs(scale)));
}

}  // namespace engine
