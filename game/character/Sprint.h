#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

// A sprint pick-up (taken once). It runs the character's timed speed change,
// which leaves the walking speed to the weapon in hand.
class Sprint : public engine::Component {
public:
    float SpeedPlus = 5.f;
    float SprintTime = 4.f;
    engine::Ref<engine::Prefab> Effect;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _active = true;
};

}  // namespace TopDownShooter
