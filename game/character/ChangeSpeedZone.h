#pragma once
#include "engine/core/Component.h"

namespace TopDownShooter {

// A zone that asks the player's character for another walking speed on entry
// and for the original one on exit; the character keeps the speed of its
// weapon, so the zone leaves the movement as it is.
class ChangeSpeedZone : public engine::Component {
public:
    float ZoneSpeed = 0.f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace TopDownShooter
