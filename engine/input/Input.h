#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadState.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The game's view of the input devices, refreshed once per frame before
// Update from the current backend. Screen positions are pixels with the
// origin at the bottom-left corner and y up.
//
// The state belongs to the current runtime: a runtime reset (tests) drops the
// backend and everything read from it, so nothing leaks from one test into
// the next. Without a backend every query answers "nothing pressed".
class Input {
public:
    // Installs the backend and hooks the per-frame read into the current runtime.
    static void SetBackend(std::shared_ptr<InputBackend> backend);
    static InputBackend* backend();
    // Reads the backend for this frame; further calls in the same frame do nothing.
    // The player loop calls it; the UI event system calls it too so it never sees stale input.
    static void Update();

    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Presses this frame including auto-repeat (text editing).
    static const std::vector<KeyCode>& keyRepeats();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Axes: "Horizontal", "Vertical" (WASD, arrows, left stick), "RightStickHorizontal",
    // "RightStickVertical", "LeftTrigger", "RightTrigger", "Mouse X", "Mouse Y",
    // "Mouse ScrollWheel". Unknown names read 0 and are reported once.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static void DefineAxis(const InputAxis& axis);
    // Smoothed axes back to 0 (after a pause, a scene change).
    static void ResetInputAxes();

    // Mouse: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool mousePresent();
    static Vector2 mouseScrollDelta();

    // Touch.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Game pads, in the order they were connected.
    static int gamepadCount();
    static const GamepadState& GetGamepad(int index);
    // Whether a button is held, or went down this frame, on any connected pad.
    static bool GetAnyGamepadButton(GamepadButton button);
    static bool GetAnyGamepadButtonDown(GamepadButton button);
    static bool Rumble(int gamepadIndex, float lowFrequency, float highFrequency, int milliseconds);

    static void SetTextInputActive(bool active);

    // Per-runtime state; defined in Input.cpp.
    struct State;

private:
    static State* Current();
};

}  // namespace engine
