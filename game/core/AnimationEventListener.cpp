/*
 * Turns a "Call" message from an animation into an EventHandler event named by its argument.
 */
#include "game/core/AnimationEventListener.h"

#include "game/core/EventHandler.h"

namespace game {

void AnimationEventListener::Call(const std::string& eventName) {
    if (engine::GameObject* sender = m_sender.get()) EventHandler::ExecuteEvent(sender, eventName);
    else EventHandler::ExecuteEvent(eventName);
}

bool AnimationEventListener::ReceiveMessage(const std::string& message, const std::any* argument) {
    if (message != "Call") return false;
    // An argument that is absent or not a std::string gives an empty event name, and the message
    // still counts as handled.
    const std::string* name = argument ? std::any_cast<std::string>(argument) : nullptr;
    Call(name ? *name : std::string());
    return true;
}

}  // namespace game
