/*
 * Turns the object a little every frame; the step is speed times frame time, so 10 degrees per
 * second over a 0.02 s frame adds 0.2 degrees.
 */
#include "game/feedback/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

void Rotate::Update() {
    float step = RotationSpeed * Time::deltaTime();
    switch (Way) {
        case WhichWayToRotate::AroundX:
            transform()->Rotate({step, 0, 0});
            break;
        case WhichWayToRotate::AroundY:
            transform()->Rotate({0, step, 0});
            break;
        case WhichWayToRotate::AroundZ:
            transform()->Rotate({0, 0, step});
            break;
        default:
            break;  // an unknown way turns nothing
    }
}

}  // namespace game
