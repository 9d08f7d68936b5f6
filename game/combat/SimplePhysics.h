#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace TopDownShooter {

// A minimal ballistic mover for debris that needs no physics body: gravity,
// drag and spin, no collision.
class SimplePhysics : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    float m_drag = 0.05f;
    float m_angularDrag = 0.f;
    float m_gravityScale = 1.f;
    engine::Vector3 m_velocity{0};
    engine::Vector3 m_torque{0};  // degrees per physics step about the object's own axes

    void FixedUpdate() override;
    void OnDisable() override;
    void AddForce(const engine::Vector3& force) { m_velocity += force; }
    void AddTorque(const engine::Vector3& torque) { m_torque += torque; }
    engine::Transform* Transform();
    static engine::Vector3 Gravity();

private:
    engine::Transform* m_transform = nullptr;
};

}  // namespace TopDownShooter
