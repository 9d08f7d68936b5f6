/*
 * Builds the boxes, floor and capsule mover the physics tests place in their scenes, and records
 * the callbacks those objects get. Tests start a TestRuntime first, then call the Make functions,
 * which return a pointer to the new component; a Recorder added to its object collects what
 * happened, and Folded shortens the event list where the number of stays does not matter.
 */
#pragma once
// Small scene helpers shared by the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestRuntime.h"

namespace physics_test {

using namespace engine;

// The size is the full edge length, so a box of size 1 centred at z = 4 spans 3.5 to 4.5.
inline BoxCollider* MakeBox(const std::string& name, const Vector3& center, const Vector3& size, int layer = 0,
                            bool trigger = false, const Quaternion& rotation = kIdentity) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPositionAndRotation(center, rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// Centre -0.5 plus half the height puts the top face at y = 0.
inline BoxCollider* MakeFloor() { return MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60}); }

// A 2 m capsule whose pivot is at its feet.
inline CharacterController* MakeMover(const Vector3& feet, int layer = 0) {
    GameObject* go = GameObject::Create("mover");
    go->SetLayer(layer);
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    // Lifts the capsule's middle 1 m above the pivot, so its bottom meets the feet.
    cc->SetCenter({0, 1, 0});
    return cc;
}

// Writes down every physics callback its object receives.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    // Kept apart from events, so floor hits from each Move do not mix with the trigger sequence.
    std::vector<Vector3> hitNormals;
    std::vector<Collision> collisions;
    std::vector<std::string> particleHits;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision " + c.collider->name());
        // Stored by value, so a test can look at it after the callback has returned.
        collisions.push_back(c);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hitNormals.push_back(hit.normal); }
    void OnParticleCollision(GameObject& other) override { particleHits.push_back(other.name()); }
};

// Events with repeated stays folded into one, to compare sequences.
inline std::vector<std::string> Folded(const std::vector<std::string>& events) {
    // Compares with the last kept entry alone: enter, stay, stay, exit becomes enter, stay, exit,
    // while an enter after an exit is kept.
    std::vector<std::string> out;
    for (auto& e : events)
        if (out.empty() || out.back() != e) out.push_back(e);
    return out;
}

}  // namespace physics_test
