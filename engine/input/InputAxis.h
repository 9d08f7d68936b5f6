#pragma once
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

// Analogue sources an axis can follow besides its keys.
enum class AnalogSource {
    None,
    LeftStickX,
    LeftStickY,
    RightStickX,
    RightStickY,
    LeftTrigger,
    RightTrigger,
    MouseX,
    MouseY,
    ScrollWheel,
};

// A named axis: a key pair smoothed toward -1/0/+1 the way players expect
// (sensitivity when pushed, gravity when let go, snap when reversing), and
// optionally an analogue source such as a stick that wins when it is pushed
// further than the keys.
struct InputAxis {
    std::string name;
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
    float gravity = 3.f;      // units per second back to 0 when no key is held
    float sensitivity = 3.f;  // units per second toward the target while a key is held
    bool snap = true;         // reversing direction jumps to 0 first
    AnalogSource analog = AnalogSource::None;
    float analogDeadZone = 0.19f;
    float analogScale = 1.f;
    bool invertAnalog = false;
};

}  // namespace engine
