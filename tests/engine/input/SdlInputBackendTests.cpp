/*
 * Feeds hand-made SDL events to a fresh backend, reads one frame from it and compares the fingers
 * and mouse state found there. Nothing goes through SDL's own event queue, so a case fixes exactly
 * which events arrive and in what order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/SdlInputBackend.h"

namespace {

using engine::InputFrame;
using engine::SdlInputBackend;

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    // SDL_Event is a union, so it is zeroed before the fields of the one member in use are set.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The "which" field tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it
// makes from touches. SDL_MOUSE_TOUCHID marks the opposite case, a finger made from a mouse.
SDL_Event MouseButton(Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    return e;
}

SDL_Event MouseMotion(Uint32 which) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = 10;
    e.motion.y = 20;
    return e;
}

// A touch screen's tap comes as a finger and again as an emulated mouse; a
// mouse may come again as an emulated finger. The game reads each device once.
TEST(SdlInputBackend, EveryPressIsReadOnceWhateverSdlEmulates) {
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        size_t fingers;
        bool mouseDown;
    } cases[] = {
        {"a finger with its emulated mouse",
         {Finger(SDL_FINGERDOWN, 3, 11, 0.25f, 0.5f), MouseMotion(SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID)},
         1,
         false},
        {"a mouse with its emulated finger",
         {MouseMotion(0), MouseButton(SDL_MOUSEBUTTONDOWN, 0),
          Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f)},
         0,
         true},
        {"two fingers of one screen",
         {Finger(SDL_FINGERDOWN, 3, 11, 0.2f, 0.5f), Finger(SDL_FINGERDOWN, 3, 12, 0.8f, 0.5f)},
         2,
         false},
    };
    for (const auto& c : cases) {
        // A new backend for each case, so no finger or button held in one case carries over to the
        // next.
        SdlInputBackend backend(nullptr);
        for (const SDL_Event& e : c.events) backend.HandleEvent(e);
        InputFrame frame;
        backend.Read(frame);
        EXPECT_EQ(frame.fingers.size(), c.fingers) << c.what;
        EXPECT_EQ(frame.mousePressed[0], c.mouseDown) << c.what;
        EXPECT_EQ(frame.mousePresent, c.mouseDown) << c.what << ": the pointer is the mouse's only";
    }
}

}  // namespace
