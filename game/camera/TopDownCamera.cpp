/*
 * Steers a VirtualCamera on the same object in two stages. Update turns keys and touch drags into
 * a goal yaw once a frame; FixedUpdate eases the shown yaw toward it, rebuilds the offset from it
 * and moves the body through StepBody. BodyOnFixedStep is on while this component is enabled, and
 * without a VirtualCamera nothing happens.
 */
#include "game/camera/TopDownCamera.h"

#include <cmath>

#include "engine/camera/CameraInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

engine::VirtualCamera* TopDownCamera::virtualCamera() const { return GetComponent<engine::VirtualCamera>(); }

void TopDownCamera::Start() {
    engine::VirtualCamera* cam = virtualCamera();
    if (!cam) return;
    m_targetYaw = cam->Yaw;
    _offset = engine::AngleAxis(cam->Yaw, engine::Vec3::up) * cam->FollowOffset;
    cam->BodyOnFixedStep = true;
}

void TopDownCamera::OnEnable() {
    if (engine::VirtualCamera* cam = virtualCamera()) cam->BodyOnFixedStep = true;
}

// Without its hands the virtual camera follows by its own damping again.
void TopDownCamera::OnDisable() {
    if (engine::VirtualCamera* cam = virtualCamera()) cam->BodyOnFixedStep = false;
}

// Keys are read once a frame; taps and drags turn the goal at once, a held
// key turns it step by step.
void TopDownCamera::Update() {
    if (!virtualCamera()) return;
    if (Input::GetKeyDown(KeyCode::E)) m_targetYaw += stepDegrees;
    if (Input::GetKeyDown(KeyCode::Q)) m_targetYaw -= stepDegrees;
    m_holdE = Input::GetKey(KeyCode::E);
    m_holdQ = Input::GetKey(KeyCode::Q);
    if (engine::CameraInput::HasCustomReader()) m_targetYaw += engine::CameraInput::GetAxis("Mouse X") * freeLookSpeed;
}

void TopDownCamera::Hold(bool held, float& heldFor, float sign) {
    if (!held) {
        heldFor = 0.f;
        return;
    }
    heldFor += engine::Time::fixedDeltaTime();
    // This comes on top of the tap's stepDegrees. With a 0.02 s step and the default delay,
    // turning starts on the 13th held step.
    if (heldFor > holdDelay) m_targetYaw += sign * RotationSpeed;
}

void TopDownCamera::FixedUpdate() {
    engine::VirtualCamera* cam = virtualCamera();
    if (!cam) return;
    const float dt = engine::Time::fixedDeltaTime();
    Hold(m_holdE, m_heldE, 1.f);
    Hold(m_holdQ, m_heldQ, -1.f);
    // The exponential keeps the easing the same for any step length: at turnRate 12 and a 0.02 s
    // step it closes about 21% of the gap, so a 45 degree turn first moves about 9.6.
    cam->Yaw += (m_targetYaw - cam->Yaw) * (1.f - std::exp(-turnRate * dt));
    if (std::fabs(m_targetYaw - cam->Yaw) < 0.01f) cam->Yaw = m_targetYaw;
    cam->LookAhead = SeeForward;
    _offset = engine::AngleAxis(cam->Yaw, engine::Vec3::up) * cam->FollowOffset;

    engine::Transform* target = cam->Follow.get();
    if (!target) return;
    Vector3 ahead = target->forward();
    // Flattened so that a tilted target does not raise or lower the camera; one facing straight up
    // or down gets no look-ahead.
    ahead.y = 0.f;
    if (engine::SqrMagnitude(ahead) > 1e-8f) ahead = engine::Normalized(ahead) * SeeForward;
    else ahead = Vector3(0);
    cam->StepBody(target->position() + _offset + ahead, engine::Clamp01(Smoothing * dt));
}

}  // namespace game
