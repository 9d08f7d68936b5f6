/*
 * Checks tweens under a fixed 0.02 s frame: their timing, how they are killed, and how they end
 * with their owner. Each test starts tweens whose callbacks write to local variables, steps the
 * runtime, then reads those locals back. The lambdas capture by reference, so the locals must
 * outlive the stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Tween.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

TEST(TweenTest, RunsOverItsDurationThenCompletesOnce) {
    TestRuntime rt(0.02f);
    GameObject* owner = GameObject::Create("Owner");
    float value = -1.f;
    int completions = 0;
    auto t = Tween::To(owner, 1.f, 0.f, 0.1f, [&](float v) { value = v; });
    Tween::OnComplete(t, [&] { ++completions; });
    EXPECT_EQ(value, 1.f) << "starts at its first value";
    rt.Step(2);
    // Two steps are 0.04 s of 0.1 s, so the value has gone from 1 to 1 - 0.4 = 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-4);
    rt.Step(5);
    EXPECT_EQ(value, 0.f);
    // Seven steps make 0.14 s, past the end, yet the callback has run a single time.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsActive(t));
}

TEST(TweenTest, KillingATargetsTweensWithOrWithoutCompletion) {
    TestRuntime rt(0.02f);
    GameObject* owner = GameObject::Create("Owner");
    float a = 0, b = 0;
    int completions = 0;
    Tween::OnComplete(Tween::To(owner, 0.f, 10.f, 1.f, [&](float v) { a = v; }), [&] { ++completions; });
    Tween::OnComplete(Tween::To(owner, 0.f, 5.f, 1.f, [&](float v) { b = v; }), [&] { ++completions; });
    rt.Step(3);
    EXPECT_EQ(Tween::Kill(owner, /*complete=*/true), 2);
    // Completing jumps straight to the end value, though only 0.06 s of the 1 s has passed.
    EXPECT_EQ(a, 10.f);
    EXPECT_EQ(b, 5.f);
    EXPECT_EQ(completions, 2);
    Tween::OnComplete(Tween::To(owner, 0.f, 10.f, 1.f, [&](float v) { a = v; }), [&] { ++completions; });
    rt.Step(3);
    EXPECT_EQ(Tween::Kill(owner), 1);
    EXPECT_LT(a, 10.f) << "killed without completing keeps where it was";
    EXPECT_EQ(completions, 2);
}

TEST(TweenTest, DiesWithItsTarget) {
    TestRuntime rt(0.02f);
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    Tween::To(owner, 0.f, 1.f, 1.f, [&](float) { ++calls; });
    Destroy(owner);
    rt.Step();
    // The count is taken after the frame that follows Destroy, so a last call within that frame is
    // allowed.
    int before = calls;
    rt.Step(5);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
