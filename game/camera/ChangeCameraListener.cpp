#include "game/camera/ChangeCameraListener.h"

#include "game/camera/TopDownCamera.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void ChangeCameraListener::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::OnChangeTarget);
}

void ChangeCameraListener::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::OnChangeTarget);
}

void ChangeCameraListener::OnChangeTarget(engine::Transform* target) {
    if (auto* camera = GetComponent<TopDownCamera>()) camera->Target = engine::Ref<engine::Transform>(target);
}

}  // namespace game
