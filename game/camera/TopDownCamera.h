#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// The player's hands on a follow camera (a VirtualCamera on the same object),
// stepped on the fixed step like the character it follows, so the view moves
// the same at any frame rate. Each step the camera closes `Smoothing` x step
// of the gap to the target + `_offset` + `SeeForward` along the target's
// facing. A tap of E or Q turns the view by `stepDegrees` about the followed
// character, holding past `holdDelay` keeps turning by `RotationSpeed` degrees
// a step; the turn eases in. A finger dragged over the free-look area turns it
// too ("Mouse X" of the camera axis reader, read only while a touch area has
// replaced the reader, so that aiming with the mouse never turns the view).
class TopDownCamera : public engine::Component {
public:
    float SeeForward = 0.f;     // look-ahead along the target's facing
    float RotationSpeed = 3.f;  // degrees a fixed step while E or Q is held
    float Smoothing = 5.f;      // follow rate: the fraction of the gap closed per second
    // Camera position minus target position: the virtual camera's framing at
    // start, turned with the view.
    engine::Vector3 _offset{0};
    float stepDegrees = 45.f;   // one tap of E or Q
    float holdDelay = 0.25f;    // seconds before a held key turns continuously
    float turnRate = 12.f;      // per second: how fast the view catches up with the turn
    float freeLookSpeed = 6.f;  // degrees per unit of "Mouse X" from the touch area

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // The yaw the view is turning to (degrees); the virtual camera's Yaw is the one it shows.
    float targetYaw() const { return m_targetYaw; }
    engine::VirtualCamera* virtualCamera() const;

private:
    void Hold(bool held, float& heldFor, float sign);

    float m_targetYaw = 0.f;
    bool m_holdE = false, m_holdQ = false;  // as last read, for the steps to come
    float m_heldE = 0.f, m_heldQ = 0.f;
};

}  // namespace game
