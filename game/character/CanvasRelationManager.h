#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TopDownShooter {

class Joystick;

// Holds the HUD's two touch joysticks so that the characters' input routers
// can find them: the movement stick on the left, the aiming stick on the right.
class CanvasRelationManager : public engine::Component {
public:
    engine::Ref<Joystick> JoystickControllerLeft;
    engine::Ref<Joystick> JoystickControllerRight;
};

}  // namespace TopDownShooter
