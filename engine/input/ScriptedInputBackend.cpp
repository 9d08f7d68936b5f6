/*
 * Turns input set from code into frames. The setters only change pending state; Read runs the
 * script first, so its changes land in the same frame, then compares held keys and buttons with
 * the previous read to find presses and releases. Taps, clicks, text, repeats and scroll are
 * cleared once reported, while held state, axes and pads carry over.
 */
#include "engine/input/ScriptedInputBackend.h"

namespace engine {

void ScriptedInputBackend::SetKey(KeyCode key, bool held) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= kKeyCodeCount) return;
    if (held && !m_held.test(i)) m_repeats.push_back(key);
    m_held.set(i, held);
}

void ScriptedInputBackend::TapKey(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= kKeyCodeCount) return;
    m_taps.set(i);
    m_repeats.push_back(key);
}

void ScriptedInputBackend::ReleaseAllKeys() { m_held.reset(); }

void ScriptedInputBackend::SetMousePosition(const Vector2& p) {
    m_mouse = p;
    m_mousePresent = true;
}

void ScriptedInputBackend::SetMouseButton(int button, bool held) {
    if (button < 0 || button >= InputFrame::kMouseButtons) return;
    m_buttons[button] = held;
    m_mousePresent = true;
}

void ScriptedInputBackend::ClickMouse(int button) {
    if (button < 0 || button >= InputFrame::kMouseButtons) return;
    m_clicks[button] = true;
    m_mousePresent = true;
}

void ScriptedInputBackend::TouchDown(int id, const Vector2& p) {
    FingerContact& c = m_fingers[id];
    c.fingerId = id;
    c.position = p;
    c.touchedDown = true;
    c.lifted = false;
}

void ScriptedInputBackend::TouchMove(int id, const Vector2& p) {
    auto it = m_fingers.find(id);
    if (it != m_fingers.end()) it->second.position = p;
}

void ScriptedInputBackend::TouchUp(int id) {
    auto it = m_fingers.find(id);
    if (it != m_fingers.end()) it->second.lifted = true;
}

// Both vectors grow together because Read pairs them by index.
void ScriptedInputBackend::SetGamepad(int index, const GamepadState& pad) {
    if (index < 0) return;
    if (index >= static_cast<int>(m_pads.size())) {
        m_pads.resize(index + 1);
        m_prevPadButtons.resize(index + 1);
    }
    m_pads[index] = pad;
    m_pads[index].connected = true;
    if (m_pads[index].id < 0) m_pads[index].id = index;
}

// Creates the pad when the index is past the end. The reference is only good until pads are added
// or removed, as either can move the elements.
GamepadState& ScriptedInputBackend::gamepad(int index) {
    if (index >= static_cast<int>(m_pads.size())) SetGamepad(index, GamepadState{});
    return m_pads[index];
}

void ScriptedInputBackend::RemoveGamepad(int index) {
    if (index < 0 || index >= static_cast<int>(m_pads.size())) return;
    m_pads.erase(m_pads.begin() + index);
    m_prevPadButtons.erase(m_prevPadButtons.begin() + index);
}

void ScriptedInputBackend::Read(InputFrame& f) {
    if (script) script(*this, m_frame);
    ++m_frame;

    f.keysHeld = m_held;
    // A tap on a key that is up sets both pressed and released while held stays clear. A tap on a
    // key already held gives a press but no release, since the key is still down.
    f.keysPressed = (m_held & ~m_prevHeld) | m_taps;
    f.keysReleased = (~m_held & m_prevHeld) | (m_taps & ~m_held);
    m_prevHeld = m_held;
    m_taps.reset();
    f.keyRepeats = std::move(m_repeats);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    m_repeats.clear();
    f.text = std::move(m_text);
    m_text.clear();

    f.mousePresent = m_mousePresent;
    f.mousePosition = m_mouse;
    for (int b = 0; b < InputFrame::kMouseButtons; ++b) {
        f.mouseHeld[b] = m_buttons[b];
        f.mousePressed[b] = (m_buttons[b] && !m_prevButtons[b]) || m_clicks[b];
        f.mouseReleased[b] = (!m_buttons[b] && m_prevButtons[b]) || (m_clicks[b] && !m_buttons[b]);
        m_prevButtons[b] = m_buttons[b];
        m_clicks[b] = false;
    }
    f.mouseScrollDelta = m_scroll;
    m_scroll = Vector2(0);

    ReportFingers(m_fingers, f.fingers);

    for (auto& [name, value] : m_axes) f.axisValues.emplace_back(name, value);

    for (size_t i = 0; i < m_pads.size(); ++i) {
        GamepadState pad = m_pads[i];
        // Edges are worked out here, replacing any the caller put in the pad: with button 0 held
        // before and buttons 0 and 1 held now, only button 1 counts as pressed.
        pad.pressed = pad.held & ~m_prevPadButtons[i];
        pad.released = ~pad.held & m_prevPadButtons[i];
        m_prevPadButtons[i] = pad.held;
        f.gamepads.push_back(pad);
    }
}

bool ScriptedInputBackend::Rumble(int gamepadIndex, float low, float high, int milliseconds) {
    if (gamepadIndex < 0 || gamepadIndex >= static_cast<int>(m_pads.size())) return false;
    m_rumbles.push_back({gamepadIndex, low, high, milliseconds});
    return true;
}

}  // namespace engine
