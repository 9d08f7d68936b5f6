#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

// A pick-up that mirrors the player's controls for a while (taken once).
class InvertControls : public engine::Component {
public:
    float InvertControlTime = 3.f;
    engine::Ref<engine::Prefab> Effect;  // travels with the character

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _active = true;
};

}  // namespace TopDownShooter
