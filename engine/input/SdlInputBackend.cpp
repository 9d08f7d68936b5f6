/*
 * Gathers SDL events between frames and hands them to the game as one InputFrame per read.
 * HandleEvent keeps what is held and adds up what happened, such as presses, releases, text,
 * scrolling and touches; Read copies both and clears only what happened. Game pads work
 * differently: events merely open and close them, and Read polls their state. Events must go
 * through HandleEvent before Read to count in that frame.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
// Whether the platform can have game pads at all: a browser without the
// Gamepad API (or node, where the tests run) would fail inside SDL's pad code.
bool PadsPossible() {
#ifdef __EMSCRIPTEN__
    // The typeof test comes first because naming an undeclared navigator directly would throw in
    // JavaScript.
    return EM_ASM_INT({ return (typeof navigator != "undefined" && !!navigator.getGamepads) ? 1 : 0; }) != 0;
#else
    return true;
#endif
}
}  // namespace

// Missing pad support is only logged, since keyboard, mouse and touch work without it.
SdlInputBackend::SdlInputBackend(SDL_Window* window) : m_window(window) {
    if (!PadsPossible()) Log::Info("game pads unavailable: no Gamepad API here");
    else if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("game pads unavailable: {}", SDL_GetError());
    // Each device is read once: touch screens also send emulated mouse events
    // and a mouse may be sent on as an emulated finger; the game takes neither copy.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Opens the pads already plugged in. SDL announces these with an added event too; OpenPad
    // recognises the second opening and drops it.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenPad(i);
    // SDL 2 can start with text input already on, so it is switched off until SetTextInputActive
    // asks for it.
    SDL_StopTextInput();
}

// The pad handles belong to this object, so it has to be destroyed before SDL is shut down. The
// window is only borrowed and is left alone.
SdlInputBackend::~SdlInputBackend() {
    for (Pad& p : m_pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Translates a physical key position, not the letter printed on it. The range cases rely on
// KeyCode listing A to Z, Alpha1 to Alpha9, F1 to F12 and Keypad1 to Keypad9 without gaps and in
// SDL's order: scancode A + 2 becomes KeyCode::A + 2, which is C.
KeyCode SdlInputBackend::FromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        // SDL places 0 after 9, on the keypad as well, so the zeros cannot be part of the ranges
        // above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        default:
            return KeyCode::None;
    }
}

// Turns window coordinates, with y down from the top, into drawable pixels with y up from the
// bottom. The two sizes differ on high-density screens: with an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1100).
Vector2 SdlInputBackend::ToScreen(float wx, float wy) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (m_window) {
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        // A window that reports no size is treated as unscaled; the tests below cover a drawable
        // without size too, so nothing divides by zero.
        if (ww <= 0 || wh <= 0) ww = dw, wh = dh;
    }
    float sx = ww > 0 ? float(dw) / float(ww) : 1.f, sy = wh > 0 ? float(dh) / float(wh) : 1.f;
    return {wx * sx, float(dh) - wy * sy};
}

// Takes SDL's device index, which shifts as devices come and go, and stores the instance id, which
// stays the same while the pad is connected.
void SdlInputBackend::OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (Pad& p : m_pads)
        if (p.instanceId == id) {
            // Opening a pad that is already open returns the same controller with its use count
            // raised; this close brings the count back down and leaves the stored one open.
            SDL_GameControllerClose(c);
            return;
        }
    m_pads.push_back({c, id, {}});
    Log::Info("game pad connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unknown");
}

// Takes an instance id; an unknown one does nothing. Pads after the removed one move down, so with
// three pads, removing index 1 turns index 2 into index 1 for Read and Rumble.
void SdlInputBackend::ClosePad(int instanceId) {
    for (auto it = m_pads.begin(); it != m_pads.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(it->controller);
            m_pads.erase(it);
            return;
        }
}

// Lets go of all held keys and mouse buttons as if they had been released now. Releases already
// noted since the last read are kept, hence the |= for keys. Fingers and pads are not touched.
void SdlInputBackend::ReleaseEverything() {
    m_released |= m_held;
    m_held.reset();
    for (int b = 0; b < InputFrame::kMouseButtons; ++b)
        if (m_buttons[b]) {
            m_buttons[b] = false;
            m_bReleased[b] = true;
        }
}

// Gives the button's place in InputFrame's arrays. SDL numbers middle before right, so its own
// number minus one would swap them.
static int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k == KeyCode::None) break;
            auto i = static_cast<size_t>(k);
            if (e.type == SDL_KEYDOWN) {
                // Every key-down goes in here, the first press as well as auto-repeats; only the
                // first may count as pressed.
                m_repeats.push_back(k);
                // The repeat test also matters after a loss of focus: a key still physically down
                // keeps sending repeats, which must not press it again.
                if (!e.key.repeat && !m_held.test(i)) {
                    m_held.set(i);
                    m_pressed.set(i);
                }
            } else if (m_held.test(i)) {
                // A key-up for a key not held, as after ReleaseEverything, makes no second
                // release.
                m_held.reset(i);
                m_released.set(i);
            }
            break;
        }
        case SDL_TEXTINPUT:
            m_text += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            m_mouse = ToScreen(float(e.motion.x), float(e.motion.y));
            m_mousePresent = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseIndex(e.button.button);
            m_mouse = ToScreen(float(e.button.x), float(e.button.y));
            m_mousePresent = true;
            // Extra buttons have no slot in the frame but have still updated the pointer position.
            if (b < 0) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Edges are noted only on a change and stay until Read, so a click between two reads
            // gives both pressed and released with held false.
            if (down && !m_buttons[b]) m_bPressed[b] = true;
            if (!down && m_buttons[b]) m_bReleased[b] = true;
            m_buttons[b] = down;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            m_scroll += Vector2(float(e.wheel.x), float(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already read as the mouse
            int dw = 1, dh = 1;
            if (m_window) SDL_GL_GetDrawableSize(m_window, &dw, &dh);
            // SDL gives finger positions as fractions of the window with y down: on a 1600x1200
            // drawable, (0.25, 0.25) becomes (400, 900).
            Vector2 p{e.tfinger.x * float(dw), (1.f - e.tfinger.y) * float(dh)};
            long long key = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                FingerContact& c = m_fingers[key];
                // The map uses SDL's full 64-bit id; the game gets its low 31 bits, so the number
                // is never negative.
                c.fingerId = static_cast<int>(key & 0x7fffffff);
                c.position = p;
                c.touchedDown = true;
                c.lifted = false;
            } else {
                auto it = m_fingers.find(key);
                // A move or lift of a finger whose touch-down was not seen is ignored.
                if (it == m_fingers.end()) break;
                it->second.position = p;
                // The entry stays in the map because ReportFingers still has to report the lift
                // and then erases it.
                if (e.type == SDL_FINGERUP) it->second.lifted = true;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The same field means two things: a device index when a pad is added, an instance id
            // when one is removed.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default:
            break;
    }
}

// SDL's axes run from -32768 to 32767, so dividing by 32767 leaves the lowest value just under -1,
// which the max corrects.
static float Stick(SDL_GameController* c, SDL_GameControllerAxis a) {
    return std::max(-1.f, float(SDL_GameControllerGetAxis(c, a)) / 32767.f);
}

// Expects a cleared frame, since fingers and pads are appended to it. Held keys, buttons and the
// pointer position carry over to the next read; the rest is emptied once handed out, or the same
// press would be reported again.
void SdlInputBackend::Read(InputFrame& f) {
    f.keysHeld = m_held;
    f.keysPressed = m_pressed;
    f.keysReleased = m_released;
    m_pressed.reset();
    m_released.reset();
    f.keyRepeats = std::move(m_repeats);
    // A moved-from container may hold anything valid, so it is cleared explicitly before new
    // events are added.
    m_repeats.clear();
    f.text = std::move(m_text);
    m_text.clear();

    f.mousePresent = m_mousePresent;
    f.mousePosition = m_mouse;
    f.mouseHeld = m_buttons;
    f.mousePressed = m_bPressed;
    f.mouseReleased = m_bReleased;
    m_bPressed = {};
    m_bReleased = {};
    f.mouseScrollDelta = m_scroll;
    m_scroll = Vector2(0);

    ReportFingers(m_fingers, f.fingers);

    // Entry b fills bit b of the pad's button sets, so the order must match the game's button
    // numbering. Raising kGamepadButtonCount without a new entry would leave a zero, which SDL
    // reads as button A.
    static const SDL_GameControllerButton kButtons[kGamepadButtonCount] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_GUIDE,
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    for (Pad& p : m_pads) {
        GamepadState g;
        g.connected = true;
        g.id = p.instanceId;
        SDL_GameController* c = p.controller;
        // SDL's y axes point down; the game's point up.
        g.leftStick = {Stick(c, SDL_CONTROLLER_AXIS_LEFTX), -Stick(c, SDL_CONTROLLER_AXIS_LEFTY)};
        g.rightStick = {Stick(c, SDL_CONTROLLER_AXIS_RIGHTX), -Stick(c, SDL_CONTROLLER_AXIS_RIGHTY)};
        // A trigger rests at 0 and has no negative side, so anything below 0 is cut off.
        g.leftTrigger = std::max(0.f, Stick(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        g.rightTrigger = std::max(0.f, Stick(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        for (size_t b = 0; b < kGamepadButtonCount; ++b)
            g.held.set(b, SDL_GameControllerGetButton(c, kButtons[b]) != 0);
        // Edges come from comparing with the previous read: with buttons 1 and 2 held before and 0
        // and 1 now, 0 is pressed and 2 is released. prevHeld may be updated only after both are
        // worked out.
        g.pressed = g.held & ~p.prevHeld;
        g.released = ~g.held & p.prevHeld;
        p.prevHeld = g.held;
        f.gamepads.push_back(g);
    }
}

// The index is the pad's place in m_pads, the same order Read reports them in. Strengths must lie
// from 0 to 1, because they are scaled to 16 bits and a float beyond that range has no defined
// conversion; 0.5 becomes 32767.
bool SdlInputBackend::Rumble(int index, float low, float high, int ms) {
    if (index < 0 || index >= static_cast<int>(m_pads.size())) return false;
    return SDL_GameControllerRumble(m_pads[index].controller, static_cast<Uint16>(low * 0xFFFF),
                                    static_cast<Uint16>(high * 0xFFFF), static_cast<Uint32>(ms)) == 0;
}

// While this is off SDL sends no text events, so the frame's text stays empty although key events
// still arrive.
void SdlInputBackend::SetTextInputActive(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace engine
