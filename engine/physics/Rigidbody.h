#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;
class btEmptyShape;

namespace engine {

class Collider;
class PhysicsWorld;

// A body simulated by the physics world. Its shape is the first enabled solid
// collider on the same object (a trigger collider when it has only triggers);
// the transform follows the body after each physics step. Values can be set
// before the body joins the world; they are applied when it does.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    bool IsBehaviour() const override { return false; }

    float mass() const { return m_mass; }
    void SetMass(float mass);
    // Linear drag: each step the speed is divided by (1 + drag * dt).
    float drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag < 0.f ? 0.f : drag; }
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag < 0.f ? 0.f : drag; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Pose of the body (the transform's pose after the last step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves a kinematic body (or teleports a dynamic one) before the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    btRigidBody* Body() const;  // joins the world first if it is waiting to

    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;
    // Kept while the body is not in the world.
    Vector3 m_velocity{0};
    Vector3 m_angularVelocity{0};

    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<btRigidBody> m_body;
    std::unique_ptr<btEmptyShape> m_emptyShape;  // a body without collider
    Collider* m_collider = nullptr;
    uint64_t m_stamp = ~0ull;
    Vector3 m_preStepVelocity{0};  // for the relative velocity of collisions

public:
    // Velocity before the last physics step resolved its contacts.
    const Vector3& preStepVelocity() const { return m_preStepVelocity; }
};

}  // namespace engine
