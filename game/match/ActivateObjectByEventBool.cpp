/*
 * Switches a target object according to the bool an event carries, optionally inverted.
 */
#include "game/match/ActivateObjectByEventBool.h"

#include "engine/core/GameObject.h"
#include "game/core/EventHandler.h"

namespace game {

void ActivateObjectByEventBool::Awake() {
    EventHandler::RegisterEvent(EventName, this, &ActivateObjectByEventBool::OnEvent);
}

void ActivateObjectByEventBool::OnDestroy() {
    EventHandler::UnregisterEvent(EventName, this, &ActivateObjectByEventBool::OnEvent);
}

void ActivateObjectByEventBool::OnEvent(bool value) {
    // With Invers false, true shows the target; with Invers true, true hides it.
    if (engine::GameObject* target = Target.get()) target->SetActive(value != Invers);
}

}  // namespace game
