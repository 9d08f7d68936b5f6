#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// Input driven by code: tests and the headless autopilot say what is held,
// pressed, pointed at and touched, and the game reads it through Input like
// real devices. Held state stays until changed; taps last one frame.
class ScriptedInputBackend : public InputBackend {
public:
    // Called at the start of each read with the frame number, to script input over time.
    std::function<void(ScriptedInputBackend&, uint64_t frame)> script;

    void SetKey(KeyCode key, bool held);
    void PressKey(KeyCode key) { SetKey(key, true); }
    void ReleaseKey(KeyCode key) { SetKey(key, false); }
    // Down and up again before the next frame: one GetKeyDown, one GetKeyUp, never held.
    void TapKey(KeyCode key);
    void ReleaseAllKeys();
    void TypeText(const std::string& utf8) { m_text += utf8; }

    // Sets a named axis ("Horizontal", "Vertical", ...) outright, raw and smoothed alike, until cleared.
    void SetAxis(const std::string& name, float value) { m_axes[name] = Clamp(value, -1.f, 1.f); }
    void ClearAxis(const std::string& name) { m_axes.erase(name); }

    void SetMousePosition(const Vector2& screenPixels);
    void SetMouseButton(int button, bool held);
    void ClickMouse(int button);  // down and up before the next frame
    void Scroll(const Vector2& delta) { m_scroll += delta; }
    void RemoveMouse() { m_mousePresent = false; }

    void TouchDown(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchUp(int fingerId);

    // Pads: index i in connection order. A pad set once stays connected until removed.
    void SetGamepad(int index, const GamepadState& pad);
    GamepadState& gamepad(int index);
    void RemoveGamepad(int index);

    struct RumbleRequest {
        int gamepad;
        float low, high;
        int milliseconds;
    };
    const std::vector<RumbleRequest>& rumbles() const { return m_rumbles; }
    bool textInputActive() const { return m_textInput; }

    void Read(InputFrame& frame) override;
    bool Rumble(int gamepadIndex, float low, float high, int milliseconds) override;
    void SetTextInputActive(bool active) override { m_textInput = active; }

private:
    uint64_t m_frame = 0;
    std::bitset<kKeyCodeCount> m_held, m_prevHeld, m_taps;
    std::vector<KeyCode> m_repeats;
    std::string m_text;
    Vector2 m_mouse{0};
    bool m_mousePresent = false;
    std::array<bool, InputFrame::kMouseButtons> m_buttons{}, m_prevButtons{}, m_clicks{};
    Vector2 m_scroll{0};
    std::map<int, FingerContact> m_fingers;
    std::vector<GamepadState> m_pads;
    std::vector<std::bitset<kGamepadButtonCount>> m_prevPadButtons;
    std::vector<RumbleRequest> m_rumbles;
    std::map<std::string, float> m_axes;
    bool m_textInput = false;
};

}  // namespace engine
