#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// Relays every named event of the UI framework into the bus, as a global
// execution without arguments under the same name.
class UIEventsToGameEvents : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnMessage(const std::string& message);

private:
    int m_listener = 0;
};

}  // namespace game
