/*
 * Input moves a target yaw, and the camera's real yaw chases it each frame. Keys and free look add
 * to the same target, so their turns combine, and E and Q held together cancel out.
 */
#include "game/camera/TopDownCamera.h"

#include <cmath>

#include "engine/camera/CameraInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;
using engine::KeyCode;

engine::VirtualCamera* TopDownCamera::virtualCamera() const { return GetComponent<engine::VirtualCamera>(); }

void TopDownCamera::Start() {
    // Starting from the camera's own yaw keeps the view from swinging on the first frame.
    if (engine::VirtualCamera* cam = virtualCamera()) m_targetYaw = cam->Yaw;
}

void TopDownCamera::HandleKey(bool down, bool held, float& heldFor, float sign) {
    if (down) {
        m_targetYaw += sign * stepDegrees;
        heldFor = 0.f;
        return;
    }
    if (!held) {
        heldFor = 0.f;
        return;
    }
    heldFor += engine::Time::deltaTime();
    // With the defaults, a key held for 0.5 s turns 45 degrees at once and then about 0.25 s * 120
    // = 30 more.
    if (heldFor > holdDelay) m_targetYaw += sign * RotationSpeed * engine::Time::deltaTime();
}

void TopDownCamera::Update() {
    engine::VirtualCamera* cam = virtualCamera();
    if (!cam) return;
    HandleKey(Input::GetKeyDown(KeyCode::E), Input::GetKey(KeyCode::E), m_heldE, 1.f);
    HandleKey(Input::GetKeyDown(KeyCode::Q), Input::GetKey(KeyCode::Q), m_heldQ, -1.f);
    if (engine::CameraInput::HasCustomReader()) m_targetYaw += engine::CameraInput::GetAxis("Mouse X") * freeLookSpeed;
    const float dt = engine::Time::deltaTime();
    // The exponential makes the easing independent of the frame rate: at 12 per second and 1/60 s,
    // about 18% of the gap closes each frame.
    const float t = 1.f - std::exp(-turnRate * dt);
    cam->Yaw += (m_targetYaw - cam->Yaw) * t;
    // Easing alone would only approach the target, so the last hundredth of a degree is snapped.
    if (std::fabs(m_targetYaw - cam->Yaw) < 0.01f) cam->Yaw = m_targetYaw;
    cam->LookAhead = SeeForward;
}

}  // namespace game
