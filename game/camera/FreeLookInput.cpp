/*
 * Feeds finger drags to the cameras as mouse axes. Pointer events store the touch state and the
 * last drag, and the reader installed by Start hands these out when a camera asks for an axis.
 */
#include "game/camera/FreeLookInput.h"

#include "engine/camera/CameraInput.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void FreeLookInput::Start() {
    // The reader holds a handle, not the pointer: a destroyed area answers like the plain input.
    engine::Ref<FreeLookInput> self(this);
    engine::CameraInput::SetAxisReader([self](const std::string& name) {
        if (FreeLookInput* area = self.get()) return area->GetAxisCustom(name);
        return engine::Input::GetAxis(name);
    });
    m_installed = true;
}

void FreeLookInput::OnDestroy() {
    // An area destroyed before its Start ran has installed nothing, so it leaves the current
    // reader alone.
    if (m_installed) engine::CameraInput::SetAxisReader({});
}

float FreeLookInput::GetAxisCustom(const std::string& axisName) const {
    // Checking the finger first gives 0 once it lifts, even while m_delta still holds a drag.
    if (axisName == "Mouse X") return m_isPointerDown ? m_delta.x : 0.f;
    if (axisName == "Mouse Y") return m_isPointerDown ? m_delta.y : 0.f;
    return engine::Input::GetAxis(axisName);
}

void FreeLookInput::OnPointerDown(engine::ui::PointerEventData&) { m_isPointerDown = true; }
void FreeLookInput::OnPointerUp(engine::ui::PointerEventData&) { m_isPointerDown = false; }
void FreeLookInput::OnDrag(engine::ui::PointerEventData& eventData) {
    m_delta = eventData.delta * engine::Time::deltaTime();
}
void FreeLookInput::OnEndDrag(engine::ui::PointerEventData&) { m_delta = engine::Vector2(0); }

}  // namespace game
