#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A simple follow camera for the arena. It keeps the offset it had from its
// target when it first saw one, looks ahead along the target's facing and
// eases toward that point every physics step; E and Q turn it about the
// world's up axis. Put it on the rig that carries the camera, with the rig's
// pivot on the target, and the turn orbits the view around the character.
class TopDownCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    float SeeForward = 0.f;      // look-ahead along the target's forward vector
    float RotationSpeed = 3.f;   // degrees per frame while E or Q is held
    float Smoothing = 5.f;       // follow rate per second

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    const engine::Vector3& offset() const { return _offset; }

private:
    void TakeOffset();

    engine::Vector3 _offset{0};
    bool m_haveOffset = false;
};

}  // namespace game
