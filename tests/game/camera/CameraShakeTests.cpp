/*
 * Runs the two camera shakes frame by frame at 60 frames per second and checks their strength,
 * length and return to rest. The rotation shake is judged by the angles it leaves in the camera's
 * local rotation, the simple one by changes of the local position, which the tests detect by
 * comparing successive frames. Later tests add an Animation to the camera: if it was there before
 * the first frame, the standard shake plays its clip, while a shake given a strength and length
 * stays coded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// Degrees of a small rotation about x and y, read back from the quaternion.
Vector3 SmallAngles(const Quaternion& q) {
    Vector3 e = EulerAngles(q);
    // An angle given as 359 becomes -1, so that fabs in the tests measures the size of the tilt.
    for (int i = 0; i < 3; ++i)
        if (e[i] > 180.f) e[i] -= 360.f;
    return e;
}

TEST(CameraShakeTest, RotationShakeFadesWithItsLengthAndSettlesAfterAboutFourPointSixSeconds) {
    TestRuntime rt{1.f / 60.f};
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<game::CameraShakeScript>();
    shake->ShakeCamera(2.f, 1.f);
    rt.Step();
    ASSERT_TRUE(shake->isRunning);
    const Vector3 first = SmallAngles(cam->transform()->localRotation());
    EXPECT_LE(std::fabs(first.x), 2.f + 1e-3f);
    EXPECT_LE(std::fabs(first.y), 2.f + 1e-3f);
    EXPECT_NEAR(first.z, 0.f, 0.05f);
    EXPECT_GT(std::fabs(first.x) + std::fabs(first.y), 0.f);

    const float started = Time::time();
    float biggestLate = 0.f;
    // The limit of 10 seconds ends the loop even if isRunning were to stay set.
    while (shake->isRunning && Time::time() - started < 10.f) {
        rt.Step();
        if (Time::time() - started > 3.f) {
            const Vector3 a = SmallAngles(cam->transform()->localRotation());
            biggestLate = std::max({biggestLate, std::fabs(a.x), std::fabs(a.y)});
        }
    }
    // A length of 1 that loses 1/60 of itself per frame falls to 0.01 after about 274 frames,
    // which is 4.57 s.
    EXPECT_NEAR(Time::time() - started, 4.57f, 0.1f);
    // After 180 such frames about 4.9% is left: 2 degrees have become roughly 0.097, just under
    // the bound of 0.1.
    EXPECT_LT(biggestLate, 2.f * 0.05f) << "three seconds in, the strength is down to a few percent";
    EXPECT_EQ(cam->transform()->localRotation(), kIdentity);
    EXPECT_LT(shake->shakePercentage, 0.011f);
}

TEST(CameraShakeTest, ACallDuringAShakeRestartsItWithoutASecondRoutine) {
    TestRuntime rt{1.f / 60.f};
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<game::CameraShakeScript>();
    shake->ShakeCamera(1.f, 0.1f);
    // One second brings 0.1 down to about 0.036, still above the 0.01 at which the shake ends, so
    // the second call falls in the middle of the first shake.
    rt.StepSeconds(1.f);
    ASSERT_TRUE(shake->isRunning);
    shake->ShakeCamera(1.f, 0.1f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.1f);
    const float restarted = Time::time();
    ASSERT_TRUE(rt.StepUntil([&] { return !shake->isRunning; }, 2000));
    // 0.1 shrinking by 1/60 of itself each frame reaches 0.01 after ~137 frames; a second routine would halve that.
    EXPECT_NEAR(Time::time() - restarted, 137.f / 60.f, 0.05f);
}

TEST(CameraShakeTest, SimpleShakeStepsEveryTenthOfASecondWithShrinkingOffsetsAndReturnsToRest) {
    // With 1/60 taken off the length at each step, 0.1 - 0.01 gives 5.4 steps, rounded up to 6,
    // and 0.05 - 0.01 gives 2.4, rounded up to 3.
    const struct {
        float amount, duration;
        int steps;  // about (duration - 0.01) / frame time at 60 frames per second
    } cases[] = {{0.25f, 0.1f, 6}, {0.5f, 0.05f, 3}};
    for (const auto& c : cases) {
        TestRuntime rt{1.f / 60.f};
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetLocalPosition({1, 2, 3});
        auto* shake = cam->AddComponent<game::CameraShakeSimpleScript>();
        if (c.duration == 0.1f) shake->ShakeCamera();  // the standard bump
        else shake->ShakeCaller(c.amount, c.duration);
        int steps = 0;
        Vector3 last(1, 2, 3);  // the first step may come with the call itself
        float firstStep = -1.f, lastStep = 0.f;
        for (int frame = 0; frame < 120 && shake->isRunning; ++frame) {
            const Vector3 now = cam->transform()->localPosition();
            // A step shows as a position that differs both from the last frame's and from rest, so
            // the final return to rest is not counted. The read comes before rt.Step(), which
            // catches a move made inside the call.
            if (now != last && shake->isRunning && now != Vector3(1, 2, 3)) {
                ++steps;
                const float t = Time::time();
                if (firstStep < 0) firstStep = t;
                lastStep = t;
                EXPECT_EQ(now.z, 3.f);
            }
            last = now;
            rt.Step();
        }
        EXPECT_FALSE(shake->isRunning);
        EXPECT_NEAR(steps, c.steps, 1) << "amount " << c.amount;
        // 0.1 s apart, rounded up to whole frames.
        const float spacing = (lastStep - firstStep) / static_cast<float>(steps - 1);
        // The average covers steps - 1 gaps, so it needs two steps or more; the shorter case, 3
        // give or take 1, just meets that.
        EXPECT_GE(spacing, 0.1f - 1e-4f);
        EXPECT_LE(spacing, 0.1f + 1.f / 60.f + 1e-4f);
        EXPECT_EQ(cam->transform()->localPosition(), Vector3(1, 2, 3));
    }
}

TEST(CameraShakeTest, SimpleShakeOffsetsStayWithinTheirShrinkingBound) {
    TestRuntime rt{1.f / 60.f};
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<game::CameraShakeSimpleScript>();
    shake->ShakeCaller(1.f, 0.2f);  // 12 steps
    // Each step moves half-way toward a target within amount / k of the rest point.
    Vector3 previous(0);
    // k numbers the moves seen so far. With rest at the origin, half-way to the target means now =
    // previous / 2 + target / 2, so what remains after taking off previous / 2 is at most 0.5 / k:
    // 0.5 at the first step, 0.125 at the fourth.
    int k = 0;
    for (int frame = 0; frame < 200 && shake->isRunning; ++frame) {
        const Vector3 now = cam->transform()->localPosition();
        if (now != previous) {
            ++k;
            const float bound = 1.f / static_cast<float>(k);
            EXPECT_LE(std::fabs(now.x - previous.x * 0.5f), 0.5f * bound + 1e-5f) << "step " << k;
            EXPECT_LE(std::fabs(now.y - previous.y * 0.5f), 0.5f * bound + 1e-5f) << "step " << k;
            previous = now;
        }
        rt.Step();
    }
    EXPECT_GE(k, 10);
    EXPECT_EQ(cam->transform()->localPosition(), Vector3(0));
}

// A camera with an authored bump: 0.3 s down and back.
std::shared_ptr<AnimationClip> Bump(const std::string& name, float depth) {
    auto clip = std::make_shared<AnimationClip>(name, 0.3f, false);
    // The first and last keys equal the rest position that the next test gives its camera, so the
    // clip itself brings it home; depth is the drop in y at half time.
    clip->Key("", TransformChannel::Position, 0.f, {1, 2, 3});
    clip->Key("", TransformChannel::Position, 0.15f, {1, 2 - depth, 3});
    clip->Key("", TransformChannel::Position, 0.3f, {1, 2, 3});
    return clip;
}

TEST(CameraShakeTest, SimpleShakeWithAnAnimationPlaysTheClipNamedLikeItsDefaultClip) {
    TestRuntime rt{1.f / 60.f};
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetLocalPosition({1, 2, 3});
    auto* anim = cam->AddComponent<Animation>();
    // Automatic play is off, so that a playing clip can come from the shake call alone.
    anim->playAutomatically = false;
    anim->clip = Bump("Bump", 0.1f);
    anim->AddClip(Bump("Bump", 0.4f));  // the clip of that name in the list is the one played
    auto* shake = cam->AddComponent<game::CameraShakeSimpleScript>();
    rt.Step();
    ASSERT_EQ(shake->anim.get(), anim) << "found before the first frame";

    shake->ShakeCamera();
    EXPECT_TRUE(anim->IsPlaying("Bump"));
    rt.StepSeconds(0.15f);
    EXPECT_FALSE(shake->isRunning) << "no coded shake beside the clip";
    // The lowest point tells the two clips apart: y is 1.6 with the listed clip of depth 0.4 and
    // would be 1.9 with the default one of depth 0.1.
    EXPECT_NEAR(cam->transform()->localPosition().y, 2.f - 0.4f, 0.02f);
    rt.StepSeconds(0.3f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(Distance(cam->transform()->localPosition(), Vector3(1, 2, 3)), 0.f, 1e-5f) << "back at rest";

    shake->ShakeCaller(0.5f, 0.05f);  // a shake asked for by strength and length is always the coded one
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FALSE(anim->isPlaying());
}

TEST(CameraShakeTest, SimpleShakeTakesOnlyTheAnimationPresentBeforeItsFirstFrame) {
    TestRuntime rt{1.f / 60.f};
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<game::CameraShakeSimpleScript>();
    // The first frame passes with no Animation on the camera, which settles the shaker's choice:
    // the one added next is not picked up and the coded shake runs.
    rt.Step();
    auto* late = cam->AddComponent<Animation>();  // after the look-up: not the shaker's
    late->playAutomatically = false;
    late->clip = Bump("Bump", 0.4f);
    shake->ShakeCamera();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FALSE(late->isPlaying());
}

}  // namespace
