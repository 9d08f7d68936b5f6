// The vibrator lives with the platform; its rumble goes through the input backend.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Vibrator.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

TEST(Vibrator, RecordsEveryRequestAndRumblesConnectedPads) {
    TestRuntime rt;
    auto script = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(script);
    Vibrator::Vibrate(50);
    EXPECT_TRUE(script->rumbles().empty()) << "no pad: nothing to rumble";
    script->SetGamepad(0, GamepadState{});
    // Gives the input a frame with the pad in place before the next request.
    rt.Step();
    Vibrator::Vibrate(250);
    Vibrator::Vibrate(0);
    // The log keeps all three requests, including the one made without a pad and the zero.
    EXPECT_EQ(Vibrator::requests(), (std::vector<int64_t>{50, 250, 0}));
    // Only 250 reached the pad: 50 came before it was connected, and 0 starts no rumble.
    ASSERT_EQ(script->rumbles().size(), 1u);
    EXPECT_EQ(script->rumbles()[0].milliseconds, 250);
}

}  // namespace
