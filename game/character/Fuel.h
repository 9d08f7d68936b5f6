#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

// A jetpack fuel can: the player's character takes it once on touch.
class Fuel : public engine::Component {
public:
    float FuelValue = 0.f;
    engine::Ref<engine::Prefab> Effect;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _active = true;
};

}  // namespace TopDownShooter
