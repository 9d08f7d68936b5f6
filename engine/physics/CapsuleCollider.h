/*
 * Describes a capsule by radius, full height and axis in unscaled local units; scale is applied
 * only when world bounds or a Bullet shape are made.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    // The values double as vector component indices, so they must stay in x, y, z order.
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    void SetDirection(int axis);
    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    Bounds LocalBounds() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = YAxis;
};

}  // namespace engine
