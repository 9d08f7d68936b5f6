#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// The player's hands on a follow camera (a VirtualCamera on the same object):
// a tap of E or Q turns the view by `stepDegrees` about the followed
// character, holding keeps turning at `RotationSpeed`; the turn eases in.
// The view looks `SeeForward` ahead along the character's facing. A finger
// dragged over the free-look area turns it too ("Mouse X" of the camera axis
// reader, read only while a touch area has replaced the reader, so that
// aiming with the mouse never turns the view).
class TopDownCamera : public engine::Component {
public:
    float SeeForward = 0.f;       // look-ahead along the target's facing
    float stepDegrees = 45.f;     // one tap of E or Q
    float RotationSpeed = 120.f;  // degrees per second once the key is held
    float holdDelay = 0.25f;      // seconds before a held key turns continuously
    float turnRate = 12.f;        // per second: how fast the view catches up with the turn
    float freeLookSpeed = 6.f;    // degrees per unit of "Mouse X" from the touch area

    void Start() override;
    void Update() override;

    // The yaw the view is turning to, and the one it shows now (degrees).
    float targetYaw() const { return m_targetYaw; }
    engine::VirtualCamera* virtualCamera() const;

private:
    void HandleKey(bool down, bool held, float& heldFor, float sign);

    float m_targetYaw = 0.f;
    float m_heldE = 0.f, m_heldQ = 0.f;
};

}  // namespace game
