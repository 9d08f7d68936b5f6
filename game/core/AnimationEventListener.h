#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// On a character's animated model: the clips call Call("SHOOT") and the like
// at their marked moments, and the call becomes a bus event in the name of
// the sender object (the character), or a global one without a live sender.
class AnimationEventListener : public engine::Component {
public:
    static constexpr const char* SHOOT_EVENT = "SHOOT";
    static constexpr const char* SHOW_PROJECTILE = "SHOW_PROJECTILE";
    static constexpr const char* RELOAD_LAUNCHER = "RELOAD_LAUNCHER";

    engine::Ref<engine::GameObject> m_sender;  // authored, optional

    void Call(const std::string& eventName);
    bool ReceiveMessage(const std::string& message, const std::any* argument) override;
};

}  // namespace game
