#include "game/camera/TopDownCamera.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;
using engine::KeyCode;

void TopDownCamera::Start() { TakeOffset(); }

// The target usually arrives after the camera (the player is spawned later),
// so the offset is taken from the first target seen.
void TopDownCamera::TakeOffset() {
    engine::Transform* target = Target.get();
    if (!target || m_haveOffset) return;
    _offset = transform()->position() - target->position();
    m_haveOffset = true;
}

void TopDownCamera::Update() {
    if (Input::GetKey(KeyCode::E)) transform()->Rotate({0, RotationSpeed, 0}, true);
    if (Input::GetKey(KeyCode::Q)) transform()->Rotate({0, -RotationSpeed, 0}, true);
}

void TopDownCamera::FixedUpdate() {
    engine::Transform* target = Target.get();
    if (!target) return;
    TakeOffset();
    const engine::Vector3 goal = target->position() + _offset + target->forward() * SeeForward;
    engine::Transform* self = transform();
    self->SetPosition(engine::Lerp(self->position(), goal, Smoothing * engine::Time::fixedDeltaTime()));
}

}  // namespace game
