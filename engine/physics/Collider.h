#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider joins the physics world while it is
// enabled on an active object. With a Rigidbody on the same object the body
// carries the shape; without one the collider is static, and follows its
// transform when code moves it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's pivot, in the object's local space.
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);

    // World-space axis-aligned box around the shape.
    virtual Bounds bounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }
    // The body that moves this collider, if any.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const;

    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape at the given world scale, centred on the shape's own origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) = 0;
    // The shape's box in the object's local space (centre included, scale not applied).
    virtual Bounds LocalBounds() const = 0;
    // Whether the shape keeps the object's rotation (a character capsule stays upright).
    virtual bool followsRotation() const { return true; }
    // A size or the centre changed: the shape is rebuilt before the next physics use.
    void ShapeChanged();
    // True while a non-kinematic body carries this collider (mesh shapes must be convex then).
    bool carriedByDynamicBody() const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    Vector3 m_center{0};
    bool m_isTrigger = false;

    // Physics world state; only PhysicsWorld touches it.
    PhysicsWorld* m_world = nullptr;
    std::shared_ptr<btCollisionShape> m_shape;  // shared with colliders of the same shape and size
    Vector3 m_shapeScale{1};
    bool m_shapeDirty = true;
    std::unique_ptr<btCollisionObject> m_object;  // when not carried by a body
    bool m_inWorld = false;
    bool m_moved = false;         // a static collider that code has moved is kept kinematic
    Rigidbody* m_body = nullptr;  // the body carrying this collider's shape
    uint64_t m_stamp = ~0ull;
    int m_registeredLayer = -1;
};

}  // namespace engine
