/*
 * Moves the object without a physics body: each fixed step updates velocity from gravity and drag,
 * then position from the new velocity.
 */
#include "game/combat/SimplePhysics.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace TopDownShooter {

engine::Transform* SimplePhysics::Transform() {
    if (!m_transform) m_transform = transform();
    return m_transform;
}

engine::Vector3 SimplePhysics::Gravity() { return engine::Physics::gravity(); }

void SimplePhysics::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    m_velocity += Gravity() * m_gravityScale * dt;
    // Drag scales with the step: 0.05 at a 0.02 s step keeps 0.999 of the speed.
    m_velocity *= 1.f - dt * m_drag;
    m_torque *= 1.f - dt * m_angularDrag;
    engine::Transform* t = Transform();
    t->SetPosition(t->position() + m_velocity * dt);
    t->Rotate(m_torque, false);
}

// Clears the motion, so an object enabled again starts at rest.
void SimplePhysics::OnDisable() {
    m_velocity = engine::Vector3(0);
    m_torque = engine::Vector3(0);
}

}  // namespace TopDownShooter
