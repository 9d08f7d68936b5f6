/*
 * Ties one object's active state to a named bus event; EventName must keep its value from Awake to
 * OnDestroy, because the removal passes it again.
 */
#include "game/match/ActivateObjectByEvent.h"

#include "engine/core/GameObjectCalls.h"
#include "game/core/EventHandler.h"

namespace game {

void ActivateObjectByEvent::Awake() { EventHandler::RegisterEvent(EventName, this, &ActivateObjectByEvent::OnEvent); }

void ActivateObjectByEvent::OnDestroy() {
    EventHandler::UnregisterEvent(EventName, this, &ActivateObjectByEvent::OnEvent);
}

void ActivateObjectByEvent::OnEvent() {
    if (engine::GameObject* target = Target.get()) engine::SetActive(target, Activate);
}

}  // namespace game
