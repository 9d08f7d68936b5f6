#include "game/camera/ChangeCameraListener.h"

#include "game/camera/TopDownCamera.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "engine/core/Transform.h"

namespace game {

void ChangeCameraListener::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::OnChangeTarget);
}

void ChangeCameraListener::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::OnChangeTarget);
}

void ChangeCameraListener::OnChangeTarget(engine::Transform* target) {
    auto* camera = GetComponent<TopDownCamera>();
    if (!camera) return;
    // The first target: the rig starts on it, so the view keeps its authored framing.
    if (!camera->Target && target) transform()->SetPosition(target->position());
    camera->Target = engine::Ref<engine::Transform>(target);
}

}  // namespace game
