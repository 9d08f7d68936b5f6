/*
 * Drives camera brains and virtual cameras by hand with exact time steps and checks where the view
 * ends up. A brain picks the live camera by priority and blends its own transform, or that of its
 * rig, towards it, while a virtual camera works out its pose from its targets, offset and damping.
 * An update with zero seconds makes the brain notice a priority change without moving the blend
 * on, so the tests use it between changing a priority and letting time pass. The remaining tests
 * cover the replaceable axis reader and the plane and box queries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// The camera gets no Follow or LookAt target, so it stays where it is put. The tests place such
// cameras apart along x, which lets a single coordinate show how far a blend has come.
VirtualCamera* FixedCamera(const char* name, const Vector3& at, int priority) {
    GameObject* go = engine::CreateObject(name);
    engine::TransformOf(go)->SetPosition(at);
    auto* cam = engine::AddComponent<VirtualCamera>(go);
    cam->Priority = priority;
    return cam;
}

TEST(CameraBrainTest, ShowsTheHighestPriorityAndBlendsOverTheDefaultBlendTimeOrCuts) {
    // The quarter-way value follows the ease 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, or 1.5625 of the 10 units. A linear blend would give 2.5 there, yet would pass the
    // half-way cases.
    const struct {
        float blend;
        float seconds;    // after the change
        float expectedX;  // from 0 to 10, eased in and out
    } cases[] = {
        {0.f, 0.f, 10.f},                         // a cut
        {1.f, 0.f, 0.f},                          // the blend starts where the view was
        {1.f, 0.5f, 5.f},                         // half-way at half the time (the ease is symmetric)
        {1.f, 0.25f, 1.5625f}, {1.f, 1.f, 10.f},  // and ends on the new camera
        {2.f, 1.f, 5.f},
    };
    for (const auto& c : cases) {
        TestRuntime rt;
        VirtualCamera* a = FixedCamera("A", {0, 5, 0}, 10);
        VirtualCamera* b = FixedCamera("B", {10, 5, 0}, 5);
        auto* brain = engine::AddComponent<CameraBrain>(engine::CreateObject("Main Camera"));
        brain->DefaultBlendTime = c.blend;
        // A must be live before B outranks it; otherwise B would simply be the first camera and
        // there would be nothing to blend from.
        brain->ManualUpdate(0.f);
        ASSERT_EQ(brain->ActiveVirtualCamera(), a);
        b->Priority = 20;
        brain->ManualUpdate(0.f);
        EXPECT_EQ(brain->ActiveVirtualCamera(), b);
        // 0.125 is exact in binary, so the steps add up without error: 0.25 seconds takes two
        // updates and 0 takes none. The small margin keeps rounding from adding an extra step.
        for (float t = 0.f; t < c.seconds - 1e-4f; t += 0.125f) brain->ManualUpdate(0.125f);
        EXPECT_NEAR(brain->transform()->position().x, c.expectedX, 1e-3f)
            << "blend " << c.blend << " after " << c.seconds;
        // The view stands at x = 10 once a cut or a finished blend has reached B, so any other
        // expected value means the blend is still running.
        EXPECT_EQ(brain->IsBlending(), c.expectedX != 10.f);
    }
}

TEST(CameraBrainTest, ATieKeepsTheLiveCameraAndAChangeMidBlendStartsFromThePictureOnScreen) {
    TestRuntime rt;
    VirtualCamera* a = FixedCamera("A", {0, 5, 0}, 9);
    VirtualCamera* b = FixedCamera("B", {10, 5, 0}, 9);
    auto* brain = engine::AddComponent<CameraBrain>(engine::CreateObject("Main Camera"));
    brain->DefaultBlendTime = 1.f;
    brain->ManualUpdate(0.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "the first enabled of equals";
    b->Priority = 50;
    brain->ManualUpdate(0.f);
    // Half of the one-second blend has passed, which puts the view at x = 5 between the two
    // cameras.
    brain->ManualUpdate(0.5f);
    ASSERT_NEAR(brain->transform()->position().x, 5.f, 1e-3f);
    b->Priority = 9;  // a tie again: B stays live
    brain->ManualUpdate(0.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    a->Priority = 50;  // back to A while half-way: no jump
    brain->ManualUpdate(0.f);
    EXPECT_NEAR(brain->transform()->position().x, 5.f, 1e-3f);
    // The new blend takes its full second from x = 5 to x = 0; the half second spent going towards
    // B is not counted.
    brain->ManualUpdate(1.f);
    EXPECT_NEAR(brain->transform()->position().x, 0.f, 1e-3f);
    // The three changes are the first pick of A, the move to B and the return to A. The tie in
    // between does not count as one.
    EXPECT_EQ(brain->liveChanges(), 3);
}

TEST(CameraBrainTest, BrainPlacesItsRigSoThingsOnTheCameraKeepTheirLocalPose) {
    TestRuntime rt;
    FixedCamera("A", {3, 4, 5}, 10);
    GameObject* rig = engine::CreateObject("Rig");
    GameObject* camera = engine::CreateObject("Main Camera");
    // With false the camera keeps its local pose under the rig instead of its world pose.
    engine::TransformOf(camera)->SetParent(engine::TransformOf(rig), false);
    engine::TransformOf(camera)->SetLocalPosition({0, 0.5f, 0});  // a shaker's offset
    auto* brain = engine::AddComponent<CameraBrain>(camera);
    brain->Rig = Ref<Transform>(engine::TransformOf(rig));
    // A whole frame is stepped here, so the brain is run by the runtime and not through
    // ManualUpdate.
    rt.Step();
    // The rig takes the virtual camera's place, and the child keeps its own offset on top of it.
    // Writing the pose to the child instead would wipe out the half unit it is raised by.
    EXPECT_EQ(engine::TransformOf(rig)->position(), Vector3(3, 4, 5));
    EXPECT_EQ(engine::TransformOf(camera)->localPosition(), Vector3(0, 0.5f, 0));
}

TEST(VirtualCameraTest, FollowsWithTurnedOffsetAndLookAheadDampedAndLooksAtItsTarget) {
    TestRuntime rt;
    GameObject* hero = engine::CreateObject("Hero");
    auto* cam = engine::AddComponent<VirtualCamera>(engine::CreateObject("VCam"));
    cam->Follow = Ref<Transform>(engine::TransformOf(hero));
    cam->LookAt = Ref<Transform>(engine::TransformOf(hero));
    cam->FollowOffset = {0, 10, -10};
    cam->Yaw = 90.f;  // the offset swings from south to west
    cam->Damping = 0.5f;
    // Damping does not apply to the first update. The offset (0, 10, -10) turned by 90 degrees
    // becomes (-10, 10, 0), and the camera is there at once.
    cam->UpdateState(0.1f);
    EXPECT_NEAR(Distance(cam->statePosition(), Vector3(-10, 10, 0)), 0.f, 1e-4f) << "the first update lands";
    const Vector3 view = cam->stateRotation() * Vec3::forward;
    EXPECT_NEAR(Distance(view, Normalized(Vector3(10, -10, 0))), 0.f, 1e-4f) << "looking at the hero";

    // The hero turns east and steps 10 east: the look-ahead shifts body and aim alike.
    engine::TransformOf(hero)->SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
    cam->LookAhead = 2.f;
    cam->UpdateState(0.5f);  // one time constant closes 63% of the gap
    // The hero at x = 10 faces east, so a look-ahead of 2 moves the followed point to x = 12. The
    // turned offset takes 10 away, which leaves x = 2.
    const Vector3 goal(2, 10, 0);
    EXPECT_NEAR(Distance(cam->DesiredPosition(), goal), 0.f, 1e-4f);
    // The gap from -10 to 2 is 12. With damping 0.5 and a step of 0.5 the share closed is 1 - 1/e,
    // about 0.632, so x comes to about -2.41.
    EXPECT_NEAR(cam->statePosition().x, -10.f + 12.f * (1.f - std::exp(-1.f)), 1e-3f);
    // Four more seconds are eight time constants, which shrink the remaining gap of about 4.4 to
    // roughly 0.0015, well inside the limit below.
    for (int i = 0; i < 40; ++i) cam->UpdateState(0.1f);
    EXPECT_LT(Distance(cam->statePosition(), goal), 0.01f);
    EXPECT_EQ(cam->transform()->position(), cam->statePosition()) << "the camera's object shows where it stands";
}

TEST(CameraInputTest, DefaultReaderIsTheInputsAxesUntilAReaderReplacesIt) {
    TestRuntime rt;
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    // The very high gravity and sensitivity bring the axis to its end value almost at once, so two
    // frames are enough.
    Input::DefineAxis({.name = "Turn", .positive = KeyCode::E, .gravity = 1000, .sensitivity = 1000});
    input->PressKey(KeyCode::E);
    rt.Step(2);
    EXPECT_FLOAT_EQ(CameraInput::GetAxis("Turn"), Input::GetAxis("Turn"));
    EXPECT_GT(CameraInput::GetAxis("Turn"), 0.f);
    // The key held down drives the axis positive, so -3 can come from nowhere but this reader.
    CameraInput::SetAxisReader([](const std::string& name) { return name == "Turn" ? -3.f : 0.f; });
    EXPECT_TRUE(CameraInput::HasCustomReader());
    EXPECT_FLOAT_EQ(CameraInput::GetAxis("Turn"), -3.f);
    // An empty function removes the reader and brings the input's axes back. The reader is static,
    // so this also keeps it from reaching later tests.
    CameraInput::SetAxisReader({});
    EXPECT_FALSE(CameraInput::HasCustomReader());
    EXPECT_FLOAT_EQ(CameraInput::GetAxis("Turn"), Input::GetAxis("Turn"));
}

TEST(CameraGeometryTest, RayPlaneHitsOnlyAheadAndBoundsGiveTheirClosestPoint) {
    const Plane wall(Vector3(0, 0, -1), Vector3(0, 0, 5));  // the face z = 5, facing -z
    // The last ray has a direction of length √2 and meets the wall at (5, 0, 5). Expecting 5√2
    // means the distance is measured in world units along the ray, not in multiples of the
    // direction as given.
    const struct {
        Vector3 origin, direction;
        std::optional<float> distance;
    } rays[] = {
        {{0, 0, 0}, {0, 0, 1}, 5.f},           // straight at it
        {{0, 0, 9}, {0, 0, -1}, 4.f},          // from the other side, still ahead
        {{0, 0, 9}, {0, 0, 1}, std::nullopt},  // the plane is behind
        {{0, 0, 0}, {1, 0, 0}, std::nullopt},  // parallel
        {{0, 0, 0}, {1, 0, 1}, 5.f * std::sqrt(2.f)},
    };
    for (const auto& r : rays) {
        auto hit = wall.Raycast(Ray(r.origin, r.direction));
        // Checked with ASSERT first, so that below a hit guarantees that both optionals hold a
        // value.
        ASSERT_EQ(hit.has_value(), r.distance.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *r.distance, 1e-4f);
        }
    }
    // Centre and full size: the box spans x from -2 to 2, y from 0 to 2 and z from -3 to 3. The
    // closest point is the query clamped on each axis, so (10, 5, -10) becomes (2, 2, -3).
    const Bounds box(Vector3(0, 1, 0), Vector3(4, 2, 6));
    EXPECT_EQ(box.ClosestPoint({10, 5, -10}), Vector3(2, 2, -3));
    EXPECT_EQ(box.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1)) << "inside: the point itself";
}

}  // namespace
