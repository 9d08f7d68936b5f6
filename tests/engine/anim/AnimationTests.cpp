/*
 * Drives the Animation component through a runtime stepped 0.05 s at a time and reads the
 * transforms back. Raise makes the clips; a test hands one over as the default or adds it by
 * AddClip, then plays it by name or lets it start by itself, and checks the state or pose after a
 * known number of steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// A clip that raises the object by 1 and turns its child "Arm" by 90 degrees about y over half a second.
std::shared_ptr<AnimationClip> Raise(const std::string& name, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, 0.5f, loop);
    clip->Key("", TransformChannel::Position, 0.f, {0, 0, 0});
    clip->Key("", TransformChannel::Position, 0.5f, {0, 1, 0});
    clip->Key("Arm", TransformChannel::Rotation, 0.f, {0, 0, 0});
    clip->Key("Arm", TransformChannel::Rotation, 0.5f, {0, 90, 0});
    return clip;
}

TEST(LegacyAnimationTest, PlaysClipsByNameOntoItsObjectAndChildrenAndEndsOnTheLastPose) {
    TestRuntime rt{0.05f};
    GameObject* go = GameObject::Create("Prop");
    GameObject* arm = GameObject::Create("Arm");
    // The clip's "Arm" keys find their target by name among the object's children, so the arm has
    // to hang below go.
    arm->transform()->SetParent(go->transform(), false);
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->clip = Raise("Up", false);
    anim->AddClip(Raise("Spin", true));
    rt.Step();
    EXPECT_FALSE(anim->isPlaying()) << "nothing plays by itself when told not to";
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->GetClip("Up"), anim->clip.get()) << "the default clip answers to its name";

    ASSERT_TRUE(anim->Play("Up"));
    rt.Step(5);  // 0.25 s: half-way, where the smooth keys cross the middle
    EXPECT_TRUE(anim->IsPlaying("Up"));
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().y, 45.f, 1e-2f);
    // 11 steps in all make 0.55 s, just past the clip's 0.5 s.
    rt.Step(6);
    EXPECT_FALSE(anim->isPlaying()) << "a clip that does not loop ends";
    EXPECT_NEAR(go->transform()->localPosition().y, 1.f, 1e-5f) << "on its last pose";

    ASSERT_TRUE(anim->Play("Spin"));
    rt.Step(15);  // 0.75 s: once round and half-way again
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-4f);
    anim->Stop();
    // Had the clip kept running, these two steps would bring it 0.35 s into its second round and y
    // well above 0.5.
    rt.Step(2);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-4f) << "stopped where it was";
}

TEST(LegacyAnimationTest, TheDefaultClipPlaysAtTheStartUnlessTurnedOff) {
    for (bool automatic : {true, false}) {
        TestRuntime rt{0.05f};
        auto* anim = GameObject::Create("Prop")->AddComponent<Animation>();
        anim->clip = Raise("Up", false);
        anim->playAutomatically = automatic;
        // The clip and the flag are set after AddComponent but before the first step, which is
        // when automatic play begins.
        rt.Step();
        EXPECT_EQ(anim->IsPlaying("Up"), automatic);
    }
}

}  // namespace
