/*
 * Keeps a box as full edge lengths and derives from them a world-space box for queries and a
 * Bullet box for simulation.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    m_size = glm::abs(size);
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    // An oriented box: centre plus the absolute rotated half extents.
    Transform* t = transform();
    Quaternion q = t->rotation();
    Vector3 s = t->lossyScale();
    Vector3 c = t->position() + q * (center() * s);
    glm::mat3 r = glm::mat3_cast(q);
    // Full edges become half extents here, so an edge of 2 at scale 3 reaches 3 to either side.
    Vector3 h = glm::abs(m_size * s) * 0.5f;
    Vector3 e(0);
    for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * h[col];
    return Bounds(c, e * 2.f);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) {
    // btBoxShape takes half extents. The floor keeps an edge of 0 from giving Bullet a box without
    // thickness.
    Vector3 h = glm::max(m_size * scale * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bt::ToBt(h));
    // Keep Bullet's margin inside thin boxes.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
    return shape;
}

}  // namespace engine
