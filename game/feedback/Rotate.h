#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// Turns its object at a steady speed about one of its own axes (pick-ups, fans).
class Rotate : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    enum class WhichWayToRotate : int32_t { AroundX = 0, AroundY = 1, AroundZ = 2 };

    WhichWayToRotate Way = WhichWayToRotate::AroundX;
    float RotationSpeed = 10.f;  // degrees per second

    void Update() override;
};

}  // namespace game
