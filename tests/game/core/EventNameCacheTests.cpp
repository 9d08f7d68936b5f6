// Event names are remembered by where their characters live; a buffer that
// now holds another name, or a name that gained handlers since it was last
// executed, must still reach the right handlers.
#include <gtest/gtest.h>

#include <string>

#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

using namespace game;

namespace {

struct Counter {
    int calls = 0;
    int last = 0;
    void On(int v) {
        ++calls;
        last = v;
    }
};

class EventNameCacheTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

TEST_F(EventNameCacheTest, ReusedBufferAndLateRegistrationReachTheRightHandlers) {
    Counter a, b, late;
    EventHandler::RegisterEvent("ALPHA_EVENT", &a, &Counter::On);
    EventHandler::RegisterEvent("BRAVO_EVENT", &b, &Counter::On);

    char buffer[] = "ALPHA_EVENT";
    EventHandler::ExecuteEvent(static_cast<const char*>(buffer), 1);
    std::memcpy(buffer, "BRAVO", 5);  // same place, same length, another name
    EventHandler::ExecuteEvent(static_cast<const char*>(buffer), 2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.last, 2);
    // Now a name nobody registered yet, then registered under other characters.
    std::memcpy(buffer, "DELTA", 5);
    EventHandler::ExecuteEvent(static_cast<const char*>(buffer), 3);
    Counter delta;
    EventHandler::RegisterEvent(std::string("DELTA_EVENT"), &delta, &Counter::On);
    EventHandler::ExecuteEvent(static_cast<const char*>(buffer), 4);
    std::memcpy(buffer, "ALPHA", 5);
    EventHandler::ExecuteEvent(static_cast<const char*>(buffer), 5);
    EXPECT_EQ(a.calls + b.calls, 3);
    EXPECT_EQ(delta.calls, 1);
    EXPECT_EQ(delta.last, 4);

    EventHandler::ExecuteEvent("LATE_LITERAL", 5);  // remembered as having no handlers
    EventHandler::RegisterEvent("LATE_LITERAL", &late, &Counter::On);
    EventHandler::ExecuteEvent("LATE_LITERAL", 6);
    EXPECT_EQ(late.last, 6);
    late = Counter{};

    EventHandler::ExecuteEvent(static_cast<const char*>(nullptr), 7);  // no entry: nothing happens
    EventHandler::ExecuteEvent(static_cast<engine::GameObject*>(nullptr), static_cast<const char*>(nullptr));

    std::string name = "LATE_EVENT";
    EventHandler::ExecuteEvent(name, 3);  // no handlers yet
    EventHandler::RegisterEvent(name, &late, &Counter::On);
    EventHandler::ExecuteEvent(name, 4);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(late.last, 4);
}

struct Remover {
    Counter* other = nullptr;
    int calls = 0;
    void On(int) {
        ++calls;
        EventHandler::UnregisterEvent("REMOVE_EVENT", this, &Remover::On);
        EventHandler::UnregisterEvent("REMOVE_EVENT", other, &Counter::On);
    }
};

TEST_F(EventNameCacheTest, HandlerMayUnregisterItselfAndAnotherWhileRunning) {
    Counter other, after;
    Remover remover{&other};
    EventHandler::RegisterEvent("REMOVE_EVENT", &remover, &Remover::On);
    EventHandler::RegisterEvent("REMOVE_EVENT", &other, &Counter::On);
    EventHandler::RegisterEvent("REMOVE_EVENT", &after, &Counter::On);
    EventHandler::ExecuteEvent("REMOVE_EVENT", 1);
    EventHandler::ExecuteEvent("REMOVE_EVENT", 2);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(other.calls, 0);
    EXPECT_EQ(after.calls, 2);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("REMOVE_EVENT"), 1u);
}

}  // namespace
