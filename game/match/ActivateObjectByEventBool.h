#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Shows `Target` when the bool of the bus event `EventName` differs from
// `Invers` (shown on true, or on false when inverted). Registered from
// creation to destruction, so it reacts while disabled too.
class ActivateObjectByEventBool : public engine::Component {
public:
    std::string EventName;
    bool Invers = false;
    engine::Ref<engine::GameObject> Target;

    void Awake() override;
    void OnDestroy() override;
    void OnEvent(bool value);
};

}  // namespace game
