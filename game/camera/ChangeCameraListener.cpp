/*
 * Ties a component's lifetime to the camera-target event, with one handler that derived classes
 * override.
 */
#include "game/camera/ChangeCameraListener.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "engine/core/Transform.h"

namespace game {

void ChangeCameraListener::Awake() {
    // The member pointer names a virtual method, so a derived class's override is what runs; a
    // derived Awake must still call this one.
    EventHandler::RegisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::ChangeCameraTarget);
}

void ChangeCameraListener::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::CHANGE_CAMERA_TARGET, this, &ChangeCameraListener::ChangeCameraTarget);
}

void ChangeCameraListener::ChangeCameraTarget(engine::Transform*) {}

}  // namespace game
