/*
 * Forwards UI messages to the event bus while the component is enabled.
 */
#include "game/match/UIEventsToGameEvents.h"

#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"

namespace game {

void UIEventsToGameEvents::OnEnable() {
    m_listener =
        engine::ui::UIMessenger::AddListener([this](const std::string& name, engine::GameObject*) { OnMessage(name); });
}

void UIEventsToGameEvents::OnDisable() {
    engine::ui::UIMessenger::RemoveListener(m_listener);
    // The handle is dropped after removal, since the next OnEnable registers a new listener.
    m_listener = 0;
}

void UIEventsToGameEvents::OnMessage(const std::string& message) {
    if (message.empty()) return;
    EventHandler::ExecuteEvent(message);
}

}  // namespace game
