/*
 * Sets one object's active state from a bus event's bool: with Invers true, a true event hides it.
 * EventName must not change between Awake and OnDestroy.
 */
#include "game/match/ActivateObjectByEventBool.h"

#include "engine/core/GameObjectCalls.h"
#include "game/core/EventHandler.h"

namespace game {

void ActivateObjectByEventBool::Awake() {
    EventHandler::RegisterEvent(EventName, this, &ActivateObjectByEventBool::OnEvent);
}

void ActivateObjectByEventBool::OnDestroy() {
    EventHandler::UnregisterEvent(EventName, this, &ActivateObjectByEventBool::OnEvent);
}

void ActivateObjectByEventBool::OnEvent(bool value) {
    if (engine::GameObject* target = Target.get()) engine::SetActive(target, value != Invers);
}

}  // namespace game
