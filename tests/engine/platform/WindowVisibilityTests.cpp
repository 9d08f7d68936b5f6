/*
 * Pushes made-up SDL window events into the queue and checks the hidden state and the listener
 * calls that follow from them. The fixture opens a small window, registers a listener that appends
 * each report to a list, and clears away what opening the window caused. Its tests then send
 * events, poll the window and compare. The last test needs no window: it sets the state directly
 * to check a removal made during a notification.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/platform/WindowVisibility.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The window's own events, as SDL queues them when the player minimises the
// game or a browser hides its page, reach WindowVisibility through PollEvents.
class WindowVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 64, o.height = 48, o.preferOffscreen = true;
        std::string error;
        window = Window::Create(o, &error);
#ifdef __EMSCRIPTEN__
        // Under node there is no canvas; the browser test hides and shows the real page.
        ASSERT_FALSE(window) << "a window under node?";
        GTEST_SKIP() << "no canvas under node (the browser test hides the page): " << error;
#endif
        // Skipping returns from SetUp at once, so the null window is not used below and the test
        // body does not run.
        if (!window) GTEST_SKIP() << "no window can be made here: " << error;
        id = WindowVisibility::AddListener([this](bool hidden) { heard.push_back(hidden); });
        // Draining the queue and then clearing the list means that a test sees only the events it
        // sends itself.
        window->PollEvents();  // whatever SDL queued on opening
        heard.clear();
    }
    // Taking the window id as a parameter lets a test address a window other than its own; the
    // overload below fills in the real id. SDL copies the event into its queue, so a local is
    // enough, and returns 1 when it was added.
    void Send(Uint8 event, Uint32 windowId) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = windowId;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Send(Uint8 event) { Send(event, SDL_GetWindowID(window->sdlWindow())); }

    TestRuntime rt;
    std::unique_ptr<Window> window;
    int id = 0;
    std::vector<bool> heard;
};

TEST_F(WindowVisibilityTest, HidingAndShowingTheWindowIsHeardOncePerChange) {
    const struct {
        const char* what;
        std::vector<Uint8> events;
        bool hidden;
        // The reports in order, not just the end state: {true, false} requires a hide and a show
        // within one poll to be told separately and not cancelled out.
        std::vector<bool> heard;
    } steps[] = {
        {"minimised: SDL says so twice", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}, true, {true}},
        {"focus and exposure say nothing of it", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED}, true, {}},
        {"restored", {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}, false, {false}},
        {"a page hidden and shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false, {true, false}},
        {"minimised, then maximised from the task bar",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
         false,
         {true, false}},
    };
    // The steps share one window and are not reset, so their order matters: the second expects
    // hidden to be still true from the first. In the first, MINIMIZED reports true and HIDDEN then
    // changes nothing, which leaves one report for two events.
    for (const auto& step : steps) {
        heard.clear();
        for (Uint8 e : step.events) Send(e);
        window->PollEvents();
        EXPECT_EQ(WindowVisibility::hidden(), step.hidden) << step.what;
        EXPECT_EQ(heard, step.heard) << step.what;
    }
}

TEST_F(WindowVisibilityTest, AnotherWindowsEventsAndARemovedListenerHearNothing) {
    // The offset gives an id that differs from this window's, so the event must be ignored.
    Send(SDL_WINDOWEVENT_HIDDEN, SDL_GetWindowID(window->sdlWindow()) + 100);
    window->PollEvents();
    EXPECT_FALSE(WindowVisibility::hidden());
    WindowVisibility::RemoveListener(id);
    Send(SDL_WINDOWEVENT_HIDDEN);
    window->PollEvents();
    // The state is kept apart from the listeners: it changes even though the removed one hears
    // nothing.
    EXPECT_TRUE(WindowVisibility::hidden());
    EXPECT_TRUE(heard.empty());
}

// A listener that takes another one away during the news: the one taken away is not called.
TEST(WindowVisibility, AListenerRemovedWhileOthersHearIsNotCalled) {
    TestRuntime rt;
    int second = 0, calls = 0;
    // The id is captured by reference because it is known only after the next line has run. The
    // test counts on the listener added first being called first; otherwise calls would already be
    // 1.
    WindowVisibility::AddListener([&](bool) { WindowVisibility::RemoveListener(second); });
    second = WindowVisibility::AddListener([&](bool) { ++calls; });
    WindowVisibility::SetHidden(true);
    // A second change makes the first listener remove an id that is already gone, which must do no
    // harm.
    WindowVisibility::SetHidden(false);
    EXPECT_EQ(calls, 0);
}

}  // namespace
