/*
 * Steps a camera rig at 0.02 s per frame with scripted keys and checks its turning, then its
 * easing toward a target. The rig's starting distance from the target becomes the offset it keeps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/camera/TopDownCamera.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

TEST(TopDownCameraTest, TurnsWithEAndQAndEasesTowardTheTargetWithLookAhead) {
    TestRuntime rt{0.02f};
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    GameObject* target = GameObject::Create("Hero");
    target->transform()->SetPosition({0, 0, 0});
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition({0, 10, -6});
    auto* cam = rig->AddComponent<game::TopDownCamera>();
    cam->Target = Ref<Transform>(target->transform());
    cam->SeeForward = 2.f;
    rt.Step();
    EXPECT_EQ(cam->offset(), Vector3(0, 10, -6));

    input->PressKey(KeyCode::E);
    rt.Step(2);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 6.f, 1e-3f) << "3 degrees per frame";
    input->PressKey(KeyCode::Q);
    rt.Step(5);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 6.f, 1e-3f) << "both held cancel";
    input->ReleaseAllKeys();

    // The target walks off facing +x: one step covers a tenth of the way (5 per second x 0.02 s).
    target->transform()->SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
    // Target, offset and a look-ahead of 2 along +x give (12, 10, -6). The rig's own 6 degree turn
    // does not rotate the offset.
    const Vector3 goal = Vector3(10, 0, 0) + Vector3(0, 10, -6) + Vector3(2, 0, 0);
    const Vector3 before = rig->transform()->position();
    rt.Step();
    const Vector3 after = rig->transform()->position();
    EXPECT_NEAR(after.x, before.x + (goal.x - before.x) * 0.1f, 1e-3f);
    // Each frame leaves nine tenths of the gap, so after 150 frames a gap of about 12 is far below
    // 0.01.
    rt.StepSeconds(3.f);
    EXPECT_LT(Distance(rig->transform()->position(), goal), 0.01f);
}

}  // namespace
