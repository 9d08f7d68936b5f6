/*
 * Keeps the physics settings of a component and hands them to the Bullet body that the physics
 * world builds for it. The fields hold the wanted values whether or not a Bullet body exists:
 * setters store first, then push to whatever Body() returns. Switching kinematic or the collision
 * detection mode instead marks the object dirty, so its Bullet objects are rebuilt. Forces, new
 * velocities and gravity switches also wake the body, because Bullet does not integrate a sleeping
 * one.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Unregister(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(this); }

void Rigidbody::OnDisable() {
    if (m_world) m_world->Unregister(this);
}

// A registered body may still be waiting for its rebuild, so pending changes are resolved before
// the pointer is read. Outside a world the result is null, which callers have to test.
btRigidBody* Rigidbody::Body() const {
    if (m_world && !m_body) m_world->ResolveDirty();
    return m_body.get();
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats zero mass as static, and AddForce divides by this value, so zero and negative
    // masses are raised to a tiny positive one.
    m_mass = std::max(mass, 1e-7f);
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    // Inertia comes from the shape only when there is a collider and it is not concave. Otherwise
    // the body gets that of a solid sphere of radius 1, two fifths of the mass: mass 5 gives 2 on
    // each axis.
    if (m_collider && !shape->isConcave()) shape->calculateLocalInertia(m_mass, inertia);
    else inertia = btVector3(m_mass, m_mass, m_mass) * 0.4f;
    body->setMassProps(m_mass, inertia);
    // The world-space tensor is cached by Bullet and has to be refreshed from the new local
    // inertia.
    body->updateInertiaTensor();
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    btRigidBody* body = Body();
    if (!body) return;
    if (use) {
        // While the flag is set, Bullet's world leaves this body's gravity alone. It is cleared
        // here so later changes of world gravity reach the body again, and the present value is
        // set by hand.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(bt::ToBt(m_world->gravity()));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    // Going from dynamic to kinematic, the motion is read back before the flag flips and the
    // rebuild is requested, while the Bullet body still carries it.
    if (btRigidBody* body = Body(); body && !m_isKinematic) {
        m_velocity = bt::FromBt(body->getLinearVelocity());
        m_angularVelocity = bt::FromBt(body->getAngularVelocity());
    }
    m_isKinematic = kinematic;
    if (m_world) m_world->MarkDirty(gameObject());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (btRigidBody* body = Body()) {
        // A zero factor cancels the effect of later torques but leaves existing spin, which is why
        // the angular velocity is cleared too.
        body->setAngularFactor(freeze ? 0.f : 1.f);
        if (freeze) body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_detection == mode) return;
    m_detection = mode;
    if (m_world) m_world->MarkDirty(gameObject());
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* body = Body();
    // The stored value answers only when there is no Bullet body; a kinematic body in the world
    // reports Bullet's own velocity.
    if (!body || m_isKinematic) return m_isKinematic && body ? bt::FromBt(body->getLinearVelocity()) : m_velocity;
    return bt::FromBt(body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    m_velocity = v;
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return;
    body->setLinearVelocity(bt::ToBt(v));
    body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return m_angularVelocity;
    return bt::FromBt(body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    m_angularVelocity = v;
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return;
    // The angular factor is zero while rotation is frozen, so a frozen body stays at rest here.
    body->setAngularVelocity(bt::ToBt(v) * body->getAngularFactor());
    body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Body();
    if (m_isKinematic) return;
    if (!body) {
        // Not in a world (inactive object): only instant changes can be kept.
        if (mode == ForceMode::Impulse) m_velocity += force / m_mass;
        else if (mode == ForceMode::VelocityChange) m_velocity += force;
        return;
    }
    btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by mass, so multiplying first makes the result independent of
            // it.
            body->applyCentralForce(f * m_mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return;
    btVector3 t = bt::ToBt(torque);
    // Inertia-independent modes go through the world inertia tensor.
    auto throughInertia = [body](const btVector3& v) {
        // Bullet stores only the inverse tensor, so it is inverted back to turn an angular
        // acceleration into a torque: with an inverse inertia of 0.5, an acceleration of 3 needs a
        // torque of 6. A nearly singular tensor cannot be inverted and yields no torque.
        btMatrix3x3 inv = body->getInvInertiaTensorWorld();
        return inv.determinant() > 1e-12f ? inv.inverse() * v : btVector3(0, 0, 0);
    };
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(throughInertia(t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

// Only the transform changes here; Bullet learns of the new pose when the world syncs transforms.
void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform()->SetRotation(q); }

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Body();
    return body && !m_isKinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    // The forced form also activates kinematic bodies, which Bullet would otherwise skip.
    if (btRigidBody* body = Body()) body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = Body();
    if (!body || m_isKinematic) return;
    // Velocities are cleared first so that the body does not resume its old motion when it wakes.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
