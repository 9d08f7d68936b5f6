/*
 * Declares a box with unscaled edge lengths, one unit each by default, while centre, trigger flag
 * and physics state stay in the base.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);
    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    Bounds LocalBounds() const override { return Bounds(center(), m_size); }

private:
    Vector3 m_size{1};
};

}  // namespace engine
