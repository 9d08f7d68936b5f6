/*
 * Feeds keys, mouse, gamepad and touches through a scripted backend and checks what Input reports
 * frame by frame. The pattern is to change the script, call rt.Step so the frame picks the change
 * up, and then query Input. Edges such as GetKeyDown hold for the frame that saw the change, so
 * each extra Step in a test is part of what it checks. The backend belongs to the current runtime
 * and goes when that is reset.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the runtime already exists when the backend is
    // installed. The test keeps its own pointer to go on driving the script afterwards.
    InputTest() {
        script = std::make_shared<ScriptedInputBackend>();
        Input::SetBackend(script);
    }
    TestRuntime rt;  // 60 frames per second
    std::shared_ptr<ScriptedInputBackend> script;
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    script->PressKey(KeyCode::Space);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    rt.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "pressed-this-frame is one frame only";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    script->ReleaseKey(KeyCode::Space);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    rt.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Down and up between two frames still counts once, and is never held.
    script->TapKey(KeyCode::F);
    rt.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F));
    EXPECT_FALSE(Input::GetKey(KeyCode::F));
}

TEST_F(InputTest, AxesSmoothTowardTheKeysAndSnapOnReversal) {
    script->PressKey(KeyCode::D);
    // Six frames at 3 units per second give 0.3. One frame is worth 0.05, so the tolerance of 0.02
    // also catches a count that is one frame off.
    rt.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 0.02f) << "3 units per second toward the key";
    rt.StepSeconds(0.5f);
    // Another half second would add 1.5, so this also checks that the axis is clamped at 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);

    // Reversing jumps to 0 first, then moves toward -1.
    script->ReleaseKey(KeyCode::D);
    script->PressKey(KeyCode::LeftArrow);
    rt.Step();
    // One frame from 0 gives -3/60 = -0.05. Without the jump to 0 the axis would still be near
    // 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 0.001f);
    script->ReleaseKey(KeyCode::LeftArrow);
    rt.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f) << "gravity brings it back";

    // Both keys of a pair cancel out.
    script->PressKey(KeyCode::W);
    script->PressKey(KeyCode::S);
    rt.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);

    // An autopilot sets an axis outright, over the keys, until it lets go.
    script->SetAxis("Vertical", -0.4f);
    // W and S are still held here, so the scripted value has to override them, and clearing it
    // brings back their sum of 0.
    rt.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.4f);
    script->ClearAxis("Vertical");
    rt.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
}

TEST_F(InputTest, LeftStickDrivesTheMovementAxesPastItsDeadZone) {
    GamepadState pad;
    pad.leftStick = {0.1f, -0.6f};
    script->SetGamepad(0, pad);
    rt.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f) << "inside the dead zone";
    // The value is the raw stick position, not rescaled to start from the dead zone's edge.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.6f) << "sticks are not smoothed";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.6f);
    // Keys pushed further than the stick win.
    script->PressKey(KeyCode::W);
    rt.Step();
    // The stick still says -0.6. The input with the larger magnitude is taken; adding the two
    // would give 0.4.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.f);

    // Only the held bit is set, and no press is scripted. The down edge comes from the change
    // since the previous frame, so it is gone on the next step while the bit stays set.
    script->gamepad(0).held.set(static_cast<size_t>(GamepadButton::South));
    script->gamepad(0).rightTrigger = 0.8f;
    rt.Step();
    EXPECT_TRUE(Input::GetGamepad(0).GetButtonDown(GamepadButton::South));
    EXPECT_FLOAT_EQ(Input::GetAxis("RightTrigger"), 0.8f);
    rt.Step();
    EXPECT_FALSE(Input::GetGamepad(0).GetButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepad(0).GetButton(GamepadButton::South));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    script->TouchDown(3, {100, 100});
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not the finger id: finger 3 is touch 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    script->TouchMove(3, {130, 90});
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    script->TouchUp(3);
    rt.Step();
    // A lifted finger still counts for the one frame that reports Ended, and is dropped on the
    // next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap shorter than a frame is seen as a touch, then as a lift.
    script->TouchDown(4, {5, 5});
    script->TouchUp(4);
    // Unlike a tapped key, which reports both edges in one frame, a short touch is spread over two
    // frames so that neither phase is lost.
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    script->SetMousePosition({640, 10});
    script->SetMouseButton(1, true);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(640, 10, 0));
    script->SetMousePosition({650, 20});
    rt.Step();
    // The pointer moved 10 pixels in x, and 10 * 0.1 = 1.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.f) << "a tenth of a pixel";
    script->SetMouseButton(1, false);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, StateEndsWithTheRuntime) {
    script->PressKey(KeyCode::X);
    rt.Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::X));
    // The fixture still holds the script with X pressed, so the key reads as up because the
    // runtime let go of the backend, not because the key was released.
    Runtime::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::X)) << "a fresh runtime starts with no input";
    EXPECT_EQ(Input::backend(), nullptr);
}

}  // namespace
