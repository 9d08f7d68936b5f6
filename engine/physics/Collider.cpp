/*
 * Ties a collider component to the physics world: enabling registers it, disabling or destroying
 * it unregisters it. Changes to shape, centre or trigger state only mark things dirty, and the
 * world applies them later, so several setters in a row need no rebuild each. Queries either use
 * the local box and the transform or, for rays, bring the world up to date and test the Bullet
 * object.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because the header only forward declares btCollisionObject, which the unique_ptr
// member must be able to destroy.
Collider::Collider() = default;

Collider::~Collider() {
    // Keeps the world from holding a pointer to a destroyed collider if it is still registered.
    if (m_world) m_world->Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

void Collider::OnDisable() {
    if (m_world) m_world->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_world) m_world->MarkDirty(gameObject());
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Set even without a world, so a size changed while disabled is not forgotten on the next
    // registration.
    m_shapeDirty = true;
    if (m_world) m_world->MarkDirty(gameObject());
}

bool Collider::carriedByDynamicBody() const { return m_body && !m_body->isKinematic(); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody* Collider::attachedRigidbody() const {
    // The body already carrying the shape wins. The component lookup covers a collider that no
    // body carries at the moment, such as a disabled one.
    if (m_body) return m_body;
    return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    // The local box's eight corners through the object's matrix.
    Bounds local = LocalBounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Starts inverted, so the first corner replaces both limits.
    Vector3 mn(1e30f), mx(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 (binary 101) gives +x, -y, +z.
        Vector3 corner = local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vector3 w = Vector3(m * Vector4(corner, 1.f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return Bounds::FromMinMax(mn, mx);
}

bool Collider::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const {
    if (!m_world) return false;
    // Applies transform changes made by code before the ray is tested against Bullet's poses.
    m_world->SyncTransforms();
    const btCollisionObject* target = nullptr;
    if (m_inWorld) target = m_object.get();
    else if (m_body) target = m_body->m_body.get();
    if (!target) return false;
    // Capped because an infinite maxDistance would leave the ray without a finite end. The hit
    // distance below uses the same length, so a fraction of 0.25 on a capped ray is 2500.
    float length = std::min(maxDistance, 1e4f);
    btVector3 from = bt::ToBt(ray.origin), to = bt::ToBt(ray.GetPoint(length));
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(target), target->getCollisionShape(),
                                    target->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    // Callers that only need a yes or no may pass null.
    if (hit) {
        hit->point = bt::FromBt(cb.m_hitPointWorld);
        hit->normal = Normalized(bt::FromBt(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = const_cast<Collider*>(this);
    }
    return true;
}

// ---------------------------------------------------------------- hit records

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
// Goes through attachedRigidbody, so it can be null even with a collider, when the object has no
// body.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

// A record without a collider gives null from each of these accessors instead of failing.
GameObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
