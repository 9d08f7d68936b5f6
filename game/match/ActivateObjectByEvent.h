#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Shows (Activate) or hides `Target` when the bus event `EventName` arrives.
// Registered from creation to destruction, so it reacts while disabled too.
class ActivateObjectByEvent : public engine::Component {
public:
    std::string EventName;
    bool Activate = true;
    engine::Ref<engine::GameObject> Target;

    void Awake() override;
    void OnDestroy() override;
    void OnEvent();
};

}  // namespace game
