#pragma once
#include <array>
#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadState.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A finger as a backend reports it: where it is now, and whether it touched
// down or lifted since the last report. A finger that lifted is reported once
// more with `lifted` and then forgotten.
struct FingerContact {
    int fingerId = 0;
    Vector2 position{0};
    bool touchedDown = false;
    bool lifted = false;
    bool canceled = false;
};

// Reports a backend's fingers (id → contact) into `out` and moves each on: a
// finger that touched down and lifted before one report is shown down now and
// lifted on the next; a lifted finger is reported once more and forgotten.
template <class FingerMap>
void ReportFingers(FingerMap& fingers, std::vector<FingerContact>& out) {
    for (auto it = fingers.begin(); it != fingers.end();) {
        FingerContact& c = it->second;
        FingerContact reported = c;
        if (c.touchedDown && c.lifted) {
            reported.lifted = false;
            c.touchedDown = false;
            ++it;
        } else if (c.lifted) {
            it = fingers.erase(it);
        } else {
            c.touchedDown = false;
            ++it;
        }
        out.push_back(reported);
    }
}

// Everything one frame of input holds, as a backend reports it. Edges
// (pressed/released) are what happened since the last report, so a key that
// went down and up between two frames still counts as pressed once.
struct InputFrame {
    static constexpr int kMouseButtons = 3;  // left, right, middle

    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysPressed;
    std::bitset<kKeyCodeCount> keysReleased;
    // Key presses including the keyboard's auto-repeat, for text editing.
    std::vector<KeyCode> keyRepeats;
    // Text typed since the last report (UTF-8).
    std::string text;

    Vector2 mousePosition{0};  // screen pixels, origin bottom-left, y up
    bool mousePresent = false;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mousePressed{};
    std::array<bool, kMouseButtons> mouseReleased{};
    Vector2 mouseScrollDelta{0};

    std::vector<FingerContact> fingers;
    std::vector<GamepadState> gamepads;

    // Axis values set outright (an autopilot steering): they replace what keys and sticks say.
    std::vector<std::pair<std::string, float>> axisValues;
};

}  // namespace engine
