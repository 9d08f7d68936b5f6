#pragma once
#include "engine/input/InputFrame.h"

namespace engine {

// Where input comes from: the SDL devices in the window, or a script in
// tests and the headless autopilot. The Input facade reads it once a frame.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Fills `frame` (already cleared) with the state since the previous call.
    virtual void Read(InputFrame& frame) = 0;
    // Rumbles a pad; false when there is no such pad or it cannot rumble.
    virtual bool Rumble(int /*gamepadIndex*/, float /*lowFrequency*/, float /*highFrequency*/, int /*milliseconds*/) {
        return false;
    }
    // Text input (on-screen keyboards, IME) is on only while a text field has focus.
    virtual void SetTextInputActive(bool /*active*/) {}
};

}  // namespace engine
