#pragma once

namespace engine {

// How Rigidbody::AddForce / AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons, spread over one fixed step: the gained speed depends on the mass
    Acceleration,    // like Force, but the mass is ignored
    Impulse,         // an instant push: velocity change = impulse / mass
    VelocityChange,  // an instant velocity change, the mass ignored
};

// How a rigid body is kept from passing through thin geometry.
enum class CollisionDetectionMode {
    Discrete,
    Continuous,  // swept against static geometry (fast projectiles)
};

}  // namespace engine
