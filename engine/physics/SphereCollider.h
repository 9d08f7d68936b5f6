/*
 * Declares a sphere-shaped collider that supplies its own bounds and Bullet shape to the collider
 * base class.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    // Unscaled: edges of twice the radius, 1 by default.
    Bounds LocalBounds() const override { return Bounds(center(), Vector3(m_radius * 2.f)); }

private:
    float m_radius = 0.5f;
};

}  // namespace engine
