/*
 * Turns device readings from a backend into per-frame state that game code queries through static
 * getters. SetBackend creates the state and hooks Update into the loop's Input phase; Update then
 * reads one InputFrame per frame and derives mouse motion, touch phases and smoothed key axes from
 * it. The getters look only at that stored result and return neutral values while no state exists.
 * Axis definitions live apart from the state, behind a mutex, and outlast it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::vector<InputAxis> DefaultAxes() {
    std::vector<InputAxis> axes;
    InputAxis h;
    h.name = "Horizontal";
    h.negative = KeyCode::A, h.positive = KeyCode::D;
    h.altNegative = KeyCode::LeftArrow, h.altPositive = KeyCode::RightArrow;
    h.analog = AnalogSource::LeftStickX;
    axes.push_back(h);
    InputAxis v;
    v.name = "Vertical";
    v.negative = KeyCode::S, v.positive = KeyCode::W;
    v.altNegative = KeyCode::DownArrow, v.altPositive = KeyCode::UpArrow;
    v.analog = AnalogSource::LeftStickY;
    axes.push_back(v);
    // Axes built here have no keys, so Update skips them and GetAxis returns their analog value
    // unsmoothed.
    auto analogOnly = [&](const char* name, AnalogSource src, float dead, float scale) {
        InputAxis a;
        a.name = name;
        a.analog = src;
        a.analogDeadZone = dead;
        a.analogScale = scale;
        axes.push_back(a);
    };
    analogOnly("RightStickHorizontal", AnalogSource::RightStickX, 0.19f, 1.f);
    analogOnly("RightStickVertical", AnalogSource::RightStickY, 0.19f, 1.f);
    analogOnly("LeftTrigger", AnalogSource::LeftTrigger, 0.05f, 1.f);
    analogOnly("RightTrigger", AnalogSource::RightTrigger, 0.05f, 1.f);
    // Mouse motion in the units players are used to: a tenth of a pixel.
    analogOnly("Mouse X", AnalogSource::MouseX, 0.f, 0.1f);
    analogOnly("Mouse Y", AnalogSource::MouseY, 0.f, 0.1f);
    analogOnly("Mouse ScrollWheel", AnalogSource::ScrollWheel, 0.f, 0.1f);
    return axes;
}

// The mutex guards both the axis list and the set of names already warned about.
struct AxisDefs {
    std::mutex mutex;
    std::vector<InputAxis> axes = DefaultAxes();
    std::set<std::string> reportedUnknown;
};
AxisDefs& Defs() {
    static AxisDefs defs;
    return defs;
}

}  // namespace

struct Input::State {
    std::shared_ptr<InputBackend> backend;
    InputFrame frame;
    std::vector<Touch> touches;
    // Last position per finger id, kept between frames; a missing id marks a new touch.
    std::unordered_map<int, Vector2> fingerPositions;
    std::unordered_map<std::string, float> smoothed;  // axis name -> value
    Vector2 lastMouse{0};
    bool haveLastMouse = false;
    Vector2 mouseDelta{0};
    // The largest value means that nothing has been read yet, so even frame 0 gets its read.
    uint64_t readFrame = ~0ull;
    bool textInputActive = false;
};

namespace {
// Tells whether the state is still alive without extending its life; the loop hook holds the
// owning pointer.
std::weak_ptr<Input::State>& Weak() {
    static std::weak_ptr<Input::State> weak;
    return weak;
}
// Dangles once the state is gone, so go through Current(), which checks Weak() first.
Input::State*& Raw() {
    static Input::State* raw = nullptr;
    return raw;
}
// The getters that return references hand these out when there is no state or no such pad, so they
// must have static lifetime.
const std::vector<KeyCode> kNoKeys;
const std::string kNoText;
const std::vector<Touch> kNoTouches;
const GamepadState kNoPad;
}  // namespace

Input::State* Input::Current() { return Weak().expired() ? nullptr : Raw(); }

void Input::SetBackend(std::shared_ptr<InputBackend> backend) {
    State* st = Current();
    if (!st) {
        // The hook owns the state, so the state dies with the runtime it belongs to.
        auto owned = std::make_shared<State>();
        Weak() = owned;
        Raw() = owned.get();
        st = owned.get();
        // Registered once per state; a later backend swap reuses the same hook.
        Runtime::Get().AddHook(LoopPhase::Input, [owned](float) { Input::Update(); });
    }
    st->backend = std::move(backend);
    // Clearing the frame mark allows a read from the new backend in a frame that was already read.
    // The text input flag is then passed on, because the new backend has not been told about it.
    st->readFrame = ~0ull;
    if (st->backend) st->backend->SetTextInputActive(st->textInputActive);
}

InputBackend* Input::backend() {
    State* st = Current();
    return st ? st->backend.get() : nullptr;
}

static float AnalogValue(const InputFrame& f, const Vector2& mouseDelta, AnalogSource src) {
    auto pad = [&](auto pick) {
        // The pad pushed furthest wins, so two pads do not cancel each other.
        float best = 0;
        for (const GamepadState& g : f.gamepads)
            if (g.connected) {
                float v = pick(g);
                // Compares magnitudes but keeps the sign: 0.5 and -0.8 give -0.8. On a tie the
                // earlier pad stays.
                if (std::fabs(v) > std::fabs(best)) best = v;
            }
        return best;
    };
    switch (src) {
        case AnalogSource::LeftStickX:
            return pad([](const GamepadState& g) { return g.leftStick.x; });
        case AnalogSource::LeftStickY:
            return pad([](const GamepadState& g) { return g.leftStick.y; });
        case AnalogSource::RightStickX:
            return pad([](const GamepadState& g) { return g.rightStick.x; });
        case AnalogSource::RightStickY:
            return pad([](const GamepadState& g) { return g.rightStick.y; });
        case AnalogSource::LeftTrigger:
            return pad([](const GamepadState& g) { return g.leftTrigger; });
        case AnalogSource::RightTrigger:
            return pad([](const GamepadState& g) { return g.rightTrigger; });
        case AnalogSource::MouseX:
            return mouseDelta.x;
        case AnalogSource::MouseY:
            return mouseDelta.y;
        case AnalogSource::ScrollWheel:
            return f.mouseScrollDelta.y;
        case AnalogSource::None:
            break;
    }
    return 0.f;
}

static bool KeyHeld(const InputFrame& f, KeyCode k) {
    return k != KeyCode::None && f.keysHeld.test(static_cast<size_t>(k));
}

// The main and alternative keys of one direction count once, and opposite directions cancel: D
// with RightArrow gives 1, A with D gives 0.
static float KeyTarget(const InputFrame& f, const InputAxis& a) {
    float t = 0;
    if (KeyHeld(f, a.positive) || KeyHeld(f, a.altPositive)) t += 1;
    if (KeyHeld(f, a.negative) || KeyHeld(f, a.altNegative)) t -= 1;
    return t;
}

static float Analog(const InputFrame& f, const Vector2& mouseDelta, const InputAxis& a) {
    float v = AnalogValue(f, mouseDelta, a.analog);
    if (a.invertAnalog) v = -v;
    // The dead zone is tested before scaling and the remainder is not stretched: with 0.19 and
    // scale 1, an input of 0.19 gives 0 and 0.2 gives 0.2.
    if (std::fabs(v) <= a.analogDeadZone) return 0.f;
    return v * a.analogScale;
}

void Input::Update() {
    State* st = Current();
    if (!st) return;
    const uint64_t frameNo = Time::frameCount();
    // A second call in the same frame must do nothing; it would replace the mouse delta and
    // advance the smoothing twice.
    if (st->readFrame == frameNo) return;
    st->readFrame = frameNo;

    // Starts from a fresh frame, so nothing carries over from the last one, and without a backend
    // the defaults apply.
    InputFrame next;
    if (st->backend) st->backend->Read(next);
    st->frame = std::move(next);
    const InputFrame& f = st->frame;

    // Mouse motion.
    if (f.mousePresent && st->haveLastMouse) st->mouseDelta = f.mousePosition - st->lastMouse;
    else st->mouseDelta = Vector2(0);
    // A delta needs the mouse in two successive reads, so a mouse that reappears starts with 0
    // instead of a jump from its old position.
    st->haveLastMouse = f.mousePresent;
    st->lastMouse = f.mousePosition;

    // Touches: phases and deltas from the finger reports.
    st->touches.clear();
    for (const FingerContact& c : f.fingers) {
        Touch t;
        t.fingerId = c.fingerId;
        t.position = c.position;
        auto it = st->fingerPositions.find(c.fingerId);
        bool known = it != st->fingerPositions.end();
        t.deltaPosition = known ? c.position - it->second : Vector2(0);
        // The order of tests matters: a cancel beats the other flags, and a finger with no stored
        // position begins a touch even if touchedDown is not set.
        if (c.canceled) t.phase = TouchPhase::Canceled;
        else if (c.touchedDown || !known) t.phase = TouchPhase::Began;
        else if (c.lifted) t.phase = TouchPhase::Ended;
        else if (glm::length(t.deltaPosition) > 0.f) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        // Forgetting the position here lets a reused finger id begin again with a zero delta.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) st->fingerPositions.erase(c.fingerId);
        else st->fingerPositions[c.fingerId] = c.position;
        st->touches.push_back(t);
    }
    // Fingers the backend no longer reports are gone.
    for (auto it = st->fingerPositions.begin(); it != st->fingerPositions.end();) {
        bool seen = std::any_of(f.fingers.begin(), f.fingers.end(),
                                [&](const FingerContact& c) { return c.fingerId == it->first; });
        // erase returns the next valid iterator, which is why the loop header has no increment.
        it = seen ? std::next(it) : st->fingerPositions.erase(it);
    }

    // Smoothed axes.
    const float dt = Time::unscaledDeltaTime();
    std::lock_guard lock(Defs().mutex);
    for (const InputAxis& a : Defs().axes) {
        // Axes without keys have nothing to smooth and get no entry in the map.
        if (a.negative == KeyCode::None && a.positive == KeyCode::None && a.altNegative == KeyCode::None &&
            a.altPositive == KeyCode::None)
            continue;
        // The first access creates the entry at 0, so a new axis ramps up from rest.
        float& v = st->smoothed[a.name];
        float target = KeyTarget(f, a);
        if (target != 0.f) {
            // With snap, a reversal starts from 0: at -0.6 with target 1 the value drops to 0
            // before moving.
            if (a.snap && v != 0.f && Sign(v) != Sign(target)) v = 0.f;
            // The step is a rate times the frame time: sensitivity 3 at 0.02 s allows 0.06 per
            // frame. Releasing the keys uses gravity as the rate instead.
            v = MoveTowards(v, target, a.sensitivity * dt);
        } else {
            v = MoveTowards(v, 0.f, a.gravity * dt);
        }
    }
}

// Values the backend supplies by axis name bypass the definitions, dead zone and smoothing. A
// pointer is returned so that a supplied 0 differs from no value; it points into the current
// frame.
static const float* SetOutright(const InputFrame& f, const std::string& name) {
    for (auto& [n, v] : f.axisValues)
        if (n == name) return &v;
    return nullptr;
}

// Call with the mutex held and keep it while using the result: the pointer leads into the axis
// list, which DefineAxis may reallocate. insert reports true only for a new name, so an unknown
// axis is logged once and not every frame.
static const InputAxis* FindAxis(const std::string& name) {
    for (const InputAxis& a : Defs().axes)
        if (a.name == name) return &a;
    if (Defs().reportedUnknown.insert(name).second) Log::Warning("Input axis '{}' is not defined", name);
    return nullptr;
}

float Input::GetAxis(const std::string& name) {
    State* st = Current();
    if (!st) return 0.f;
    if (const float* v = SetOutright(st->frame, name)) return *v;
    std::lock_guard lock(Defs().mutex);
    const InputAxis* a = FindAxis(name);
    if (!a) return 0.f;
    float analog = Analog(st->frame, st->mouseDelta, *a);
    auto it = st->smoothed.find(name);
    // Uses find instead of operator[] so that a read adds no entry; axes without keys give 0 here.
    float keys = it == st->smoothed.end() ? 0.f : it->second;
    // The stronger source wins and they are not added: analog 0.4 with keys at -0.7 gives -0.7. A
    // tie goes to the keys.
    return std::fabs(analog) > std::fabs(keys) ? analog : keys;
}

// Keys count here as -1, 0 or 1 straight from the held bits, without ramping; the analog part is
// the same as in GetAxis.
float Input::GetAxisRaw(const std::string& name) {
    State* st = Current();
    if (!st) return 0.f;
    if (const float* v = SetOutright(st->frame, name)) return *v;
    std::lock_guard lock(Defs().mutex);
    const InputAxis* a = FindAxis(name);
    if (!a) return 0.f;
    float analog = Analog(st->frame, st->mouseDelta, *a);
    float keys = KeyTarget(st->frame, *a);
    return std::fabs(analog) > std::fabs(keys) ? analog : keys;
}

// Redefining a name replaces the entry in place. The smoothed value is stored by name elsewhere,
// so it carries over to the new definition.
void Input::DefineAxis(const InputAxis& axis) {
    std::lock_guard lock(Defs().mutex);
    for (InputAxis& a : Defs().axes)
        if (a.name == axis.name) {
            a = axis;
            return;
        }
    Defs().axes.push_back(axis);
}

// Drops only the smoothed values: a key still held ramps up from 0 at the next Update, and
// GetAxisRaw does not change.
void Input::ResetInputAxes() {
    if (State* st = Current()) st->smoothed.clear();
}

// The range check comes before test(), which would throw on an index past the end; index 0 reads
// as not set.
static bool KeyBit(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i > 0 && i < kKeyCodeCount && bits.test(i);
}

bool Input::GetKey(KeyCode key) {
    State* st = Current();
    return st && KeyBit(st->frame.keysHeld, key);
}
bool Input::GetKeyDown(KeyCode key) {
    State* st = Current();
    return st && KeyBit(st->frame.keysPressed, key);
}
bool Input::GetKeyUp(KeyCode key) {
    State* st = Current();
    return st && KeyBit(st->frame.keysReleased, key);
}
// Mouse buttons count as keys here, gamepad buttons do not.
bool Input::anyKey() {
    State* st = Current();
    if (!st) return false;
    const InputFrame& f = st->frame;
    return f.keysHeld.any() || std::any_of(f.mouseHeld.begin(), f.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    State* st = Current();
    if (!st) return false;
    const InputFrame& f = st->frame;
    return f.keysPressed.any() || std::any_of(f.mousePressed.begin(), f.mousePressed.end(), [](bool b) { return b; });
}
// The reference leads into the stored frame, which the next Update replaces; copy the list to keep
// it longer.
const std::vector<KeyCode>& Input::keyRepeats() {
    State* st = Current();
    return st ? st->frame.keyRepeats : kNoKeys;
}
const std::string& Input::inputString() {
    State* st = Current();
    return st ? st->frame.text : kNoText;
}

// An index outside 0 to kMouseButtons - 1 gives false without touching the array.
bool Input::GetMouseButton(int b) {
    State* st = Current();
    return st && b >= 0 && b < InputFrame::kMouseButtons && st->frame.mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    State* st = Current();
    return st && b >= 0 && b < InputFrame::kMouseButtons && st->frame.mousePressed[b];
}
bool Input::GetMouseButtonUp(int b) {
    State* st = Current();
    return st && b >= 0 && b < InputFrame::kMouseButtons && st->frame.mouseReleased[b];
}
Vector3 Input::mousePosition() {
    State* st = Current();
    return st ? Vector3(st->frame.mousePosition, 0.f) : Vector3(0);
}
bool Input::mousePresent() {
    State* st = Current();
    return st && st->frame.mousePresent;
}
Vector2 Input::mouseScrollDelta() {
    State* st = Current();
    return st ? st->frame.mouseScrollDelta : Vector2(0);
}

int Input::touchCount() {
    State* st = Current();
    return st ? static_cast<int>(st->touches.size()) : 0;
}
// A bad index gives a default Touch, so loop up to touchCount() to see only real ones.
Touch Input::GetTouch(int index) {
    State* st = Current();
    if (!st || index < 0 || index >= static_cast<int>(st->touches.size())) return {};
    return st->touches[index];
}
const std::vector<Touch>& Input::touches() {
    State* st = Current();
    return st ? st->touches : kNoTouches;
}

int Input::gamepadCount() {
    State* st = Current();
    return st ? static_cast<int>(st->frame.gamepads.size()) : 0;
}
bool Input::GetAnyGamepadButton(GamepadButton button) {
    for (int i = 0; i < gamepadCount(); ++i)
        if (GetGamepad(i).GetButton(button)) return true;
    return false;
}

bool Input::GetAnyGamepadButtonDown(GamepadButton button) {
    for (int i = 0; i < gamepadCount(); ++i)
        if (GetGamepad(i).GetButtonDown(button)) return true;
    return false;
}

const GamepadState& Input::GetGamepad(int index) {
    State* st = Current();
    if (!st || index < 0 || index >= static_cast<int>(st->frame.gamepads.size())) return kNoPad;
    return st->frame.gamepads[index];
}
bool Input::Rumble(int gamepadIndex, float low, float high, int milliseconds) {
    State* st = Current();
    // False covers a missing state or backend and a duration of zero or less. The pad index goes
    // to the backend unchecked, while the strengths are clamped to 0..1.
    if (!st || !st->backend || milliseconds <= 0) return false;
    return st->backend->Rumble(gamepadIndex, Clamp01(low), Clamp01(high), milliseconds);
}

void Input::SetTextInputActive(bool active) {
    State* st = Current();
    // Only changes reach the backend. The flag is stored even without one, so SetBackend can apply
    // it later; before any state exists the request is dropped.
    if (!st || st->textInputActive == active) return;
    st->textInputActive = active;
    if (st->backend) st->backend->SetTextInputActive(active);
}

}  // namespace engine
