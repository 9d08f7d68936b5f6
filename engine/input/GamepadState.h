#pragma once
#include <bitset>

#include "engine/core/Math.h"

namespace engine {

enum class GamepadButton : int {
    South,
    East,
    West,
    North,  // A, B, X, Y on an Xbox layout
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    Back,
    Start,
    Guide,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// One game pad as the game sees it this frame. Sticks are -1..1 with y up
// (pushing a stick forward gives +y); triggers 0..1.
struct GamepadState {
    bool connected = false;
    int id = -1;  // stable while the pad stays connected
    Vector2 leftStick{0};
    Vector2 rightStick{0};
    float leftTrigger = 0;
    float rightTrigger = 0;
    std::bitset<kGamepadButtonCount> held;
    std::bitset<kGamepadButtonCount> pressed;   // went down this frame
    std::bitset<kGamepadButtonCount> released;  // went up this frame

    bool GetButton(GamepadButton b) const { return held.test(static_cast<size_t>(b)); }
    bool GetButtonDown(GamepadButton b) const { return pressed.test(static_cast<size_t>(b)); }
    bool GetButtonUp(GamepadButton b) const { return released.test(static_cast<size_t>(b)); }
};

}  // namespace engine
