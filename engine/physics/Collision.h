#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A solid contact as OnCollisionEnter reports it to one of the two objects:
// everything here describes the other object.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the other collider's body, if it has one
    // Velocity of the other object relative to this one, before the step resolved the contact.
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
