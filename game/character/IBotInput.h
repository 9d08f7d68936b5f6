#pragma once
#include "engine/core/Math.h"

namespace TopDownShooter {

// What a bot brain offers its character's PlayerController in place of the
// devices: the two sticks, the aim direction and the fire flag. The bot
// brain component implements it; PlayerController finds it on its own
// object at creation and from then on asks it instead of the devices.
class IBotInput {
public:
    virtual ~IBotInput() = default;
    virtual float GetHorizontalValue() = 0;
    virtual float GetVerticalValue() = 0;
    virtual float GetHorizontal2Value() = 0;
    virtual float GetVertical2Value() = 0;
    virtual engine::Vector3 GetMouseDirection() = 0;
    virtual bool RightStickTouched() = 0;
};

}  // namespace TopDownShooter
