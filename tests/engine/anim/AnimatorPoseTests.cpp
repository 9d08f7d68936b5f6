/*
 * Checks how an Animator turns controller states into bone transforms: sampling and looping,
 * cross-fades, masked and additive layers, events and blend weights. The pose tests build a Body,
 * give its Animator a controller made with Clip and State, call Advance with chosen time steps and
 * read the local transforms afterwards. Clips name bones by their path below the model, so the
 * paths have to match the names Body gives its objects. Pose evaluation is a static switch, not
 * one per Animator, so the events test sets it back on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

constexpr TransformChannel kPos = TransformChannel::Position;
constexpr TransformChannel kRot = TransformChannel::Rotation;

// A little body: Model / Pelvis / {Torso / Arm, Leg}.
struct Body {
    GameObject* model;
    Transform *pelvis, *torso, *arm, *leg;
    Animator* animator;

    // The Animator sits on Model, and clip paths start below it: the arm is "Pelvis/Torso/Arm".
    // The positions given here are the rest pose, which the tests expect of bones no clip moves.
    Body() {
        model = GameObject::Create("Model");
        pelvis = Child(model->transform(), "Pelvis", {0, 1, 0});
        torso = Child(pelvis, "Torso", {0, 0.5f, 0});
        arm = Child(torso, "Arm", {0.4f, 0.3f, 0});
        leg = Child(pelvis, "Leg", {0.2f, -0.5f, 0});
        animator = model->AddComponent<Animator>();
    }
    static Transform* Child(Transform* parent, const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
};

// A turn by angle a about y alone has y = sin(a/2) and w = cos(a/2), so twice atan2(y, w) gives a
// back. For 90 degrees both are 0.7071, atan2 gives 45 and doubling gives 90. It holds only while
// the bone turns about no other axis.
float YawOf(const Transform* t) { return Rad2Deg(2.f * std::atan2(t->localRotation().y, t->localRotation().w)); }
float PitchOf(const Transform* t) { return Rad2Deg(2.f * std::atan2(t->localRotation().x, t->localRotation().w)); }

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = true) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The state and its clip each carry a length and a loop flag, and the tests pass matching values
// for both. The clip is set separately, after the braces have filled the other fields.
AnimatorState State(const char* name, float length, std::shared_ptr<AnimationClip> clip, bool loop = true,
                    std::vector<AnimationEvent> events = {}) {
    AnimatorState s{name, length, 1.f, loop, std::move(events)};
    s.clip = std::move(clip);
    return s;
}

struct Sample {
    float time;
    float expectedY;
    float expectedYaw;
};

// The torso goes from y 0.5 to 2.5 and from 0 to 90 degrees in one second, along 3t² - 2t³. At t =
// 0.25 that is 0.1875 - 0.03125 = 0.15625, so y is 0.8125 and the yaw about 14.06.
TEST(AnimatorPoseTest, AClipIsSampledBetweenItsKeysAndWrapsWhenLooping) {
    TestRuntime rt;
    Body body;
    auto sway = Clip("Sway", 1.f);
    sway->Key("Pelvis/Torso", kPos, 0.f, {0, 0.5f, 0});
    sway->Key("Pelvis/Torso", kPos, 1.f, {0, 2.5f, 0});
    sway->Key("Pelvis/Torso", kRot, 0.f, {0, 0, 0});
    sway->Key("Pelvis/Torso", kRot, 1.f, {0, 90, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").states = {State("Sway", 1.f, sway)};
    body.animator->controller = c;

    // Two keys with flat ends ease in and out: a quarter in, 0.15625 of the way.
    const Sample samples[] = {{0.25f, 0.5f + 2.f * 0.15625f, 90.f * 0.15625f},
                              {0.5f, 1.5f, 45.f},
                              {1.5f, 1.5f, 45.f},  // one loop later, the same pose
                              {1.75f, 0.5f + 2.f * 0.84375f, 90.f * 0.84375f}};
    float now = 0.f;
    for (const Sample& s : samples) {
        // Advance takes a step, not a moment, so the last sample time is subtracted. From 0.5 to
        // 1.5 that is a full second, which carries the clip over its end: 1.5 wraps to 0.5 and
        // gives the same pose.
        body.animator->Advance(s.time - now);
        now = s.time;
        EXPECT_NEAR(body.torso->localPosition().y, s.expectedY, 1e-4f) << "at " << s.time;
        EXPECT_NEAR(YawOf(body.torso), s.expectedYaw, 1e-2f) << "at " << s.time;
        EXPECT_EQ(body.arm->localPosition(), Vector3(0.4f, 0.3f, 0)) << "bones no clip names stay put";
    }
}

TEST(AnimatorPoseTest, ATransitionCrossFadesOverItsDuration) {
    TestRuntime rt;
    Body body;
    auto stand = Clip("Stand", 1.f), lean = Clip("Lean", 1.f);
    // With a single key each clip holds one pose, at x = 0 for Stand and x = 1 for Lean, so the
    // pelvis x reads directly as the weight of Lean.
    stand->Key("Pelvis", kPos, 0.f, {0, 1, 0});
    lean->Key("Pelvis", kPos, 0.f, {1, 1, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Lean", AnimatorParameterType::Bool);
    AnimatorLayer& base = c->AddLayer("Base");
    base.states = {State("Stand", 1.f, stand), State("Lean", 1.f, lean)};
    AnimatorTransition toLean{"Stand", "Lean", {{"Lean", ConditionMode::If}}};
    // Four frames of 0.05 s fill the 0.2 s, each adding 0.25 to the weight.
    toLean.duration = 0.2f;
    base.transitions = {toLean};
    body.animator->controller = c;

    body.animator->Advance(0.05f);
    EXPECT_FLOAT_EQ(body.pelvis->localPosition().x, 0.f);
    body.animator->SetBool("Lean", true);
    // The transition is taken at the start of the frame, then 0.05 s of fade pass each frame.
    for (float expected : {0.25f, 0.5f, 0.75f}) {
        body.animator->Advance(0.05f);
        EXPECT_TRUE(body.animator->IsInTransition());
        EXPECT_EQ(body.animator->GetCurrentStateName(), "Lean") << "the new state is current from the start";
        EXPECT_NEAR(body.animator->GetCurrentStateWeight(), expected, 1e-4f);
        EXPECT_NEAR(body.pelvis->localPosition().x, expected, 1e-4f);
    }
    body.animator->Advance(0.05f);
    EXPECT_FALSE(body.animator->IsInTransition());
    EXPECT_FLOAT_EQ(body.animator->GetCurrentStateWeight(), 1.f);
    EXPECT_NEAR(body.pelvis->localPosition().x, 1.f, 1e-5f);
}

// Legs walk on the base layer; the upper layer, masked to the torso, aims.
std::shared_ptr<AnimatorController> WalkAndAim(float aimWeight) {
    auto walk = Clip("Walk", 1.f), aim = Clip("Aim", 1.f);
    walk->Key("Pelvis/Leg", kRot, 0.f, {30, 0, 0});
    walk->Key("Pelvis/Torso", kRot, 0.f, {0, 10, 0});
    aim->Key("Pelvis/Torso", kRot, 0.f, {0, 50, 0});
    aim->Key("Pelvis/Torso/Arm", kRot, 0.f, {-80, 0, 0});
    aim->Key("Pelvis/Leg", kRot, 0.f, {0, 0, 0});  // outside the mask: must not reach the leg
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Legs").states = {State("Walk", 1.f, walk)};
    AnimatorLayer& upper = c->AddLayer("Upper");
    upper.states = {State("Aim", 1.f, aim)};
    upper.mask = {"Pelvis/Torso"};
    upper.defaultWeight = aimWeight;
    return c;
}

TEST(AnimatorPoseTest, AMaskedLayerMovesItsBonesAndLeavesTheLegsAlone) {
    TestRuntime rt;
    for (float weight : {1.f, 0.5f}) {
        Body body;
        body.animator->controller = WalkAndAim(weight);
        body.animator->Advance(0.1f);
        EXPECT_NEAR(PitchOf(body.leg), 30.f, 1e-3f) << "weight " << weight;
        // At weight 0.5 the yaw is 10 + 40 * 0.5 = 30. The base layer has no arm keys, so the arm
        // goes half-way from its rest pose to -80, that is -40.
        EXPECT_NEAR(YawOf(body.torso), 10.f + 40.f * weight, 0.5f) << "weight " << weight;
        EXPECT_NEAR(PitchOf(body.arm), -80.f * weight, 0.5f) << "the subtree of a masked bone follows it";
    }
}

TEST(AnimatorPoseTest, AnAdditiveLayerAddsItsMotionAndReturnsToRest) {
    TestRuntime rt;
    Body body;
    auto idle = Clip("Idle", 1.f), flinch = Clip("Flinch", 0.4f, false);
    idle->Key("Pelvis/Torso", kRot, 0.f, {0, 20, 0});
    idle->Key("Pelvis/Torso", kPos, 0.f, {0, 0.5f, 0});
    flinch->Key("Pelvis/Torso", kRot, 0.f, {0, 0, 0});
    flinch->Key("Pelvis/Torso", kRot, 0.2f, {0, 30, 0});
    flinch->Key("Pelvis/Torso", kRot, 0.4f, {0, 0, 0});
    flinch->Key("Pelvis/Torso", kPos, 0.f, {0, 5, 0});  // far from the rest pose: only the change counts
    flinch->Key("Pelvis/Torso", kPos, 0.2f, {0, 4.9f, 0});
    flinch->Key("Pelvis/Torso", kPos, 0.4f, {0, 5, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Hit", AnimatorParameterType::Trigger);
    c->AddLayer("Base").states = {State("Idle", 1.f, idle)};
    AnimatorLayer& hit = c->AddLayer("Hit");
    hit.blending = LayerBlending::Additive;
    // The layer starts in a state without a clip, so it adds nothing until Hit is set.
    hit.defaultState = "None";
    hit.states = {AnimatorState{"None"}, State("Flinch", 0.4f, flinch, false)};
    hit.transitions = {{"", "Flinch", {{"Hit", ConditionMode::If}}, false, 1.f, true},
                       {"Flinch", "None", {}, true, 1.f}};
    body.animator->controller = c;

    body.animator->Advance(0.1f);
    EXPECT_NEAR(YawOf(body.torso), 20.f, 1e-3f);
    body.animator->SetTrigger("Hit");
    // The step of 0.2 s ends on the flinch's middle key: 20 + 30 = 50 degrees, and y changes by
    // 4.9 - 5 = -0.1, from the idle's 0.5 to 0.4.
    body.animator->Advance(0.2f);
    EXPECT_NEAR(YawOf(body.torso), 50.f, 1e-2f) << "the flinch's 30 degrees on top of the idle's 20";
    EXPECT_NEAR(body.torso->localPosition().y, 0.4f, 1e-4f);
    body.animator->Advance(0.25f);  // the clip ends
    body.animator->Advance(0.05f);  // back to no clip
    EXPECT_EQ(body.animator->GetCurrentStateName(1), "None");
    EXPECT_NEAR(YawOf(body.torso), 20.f, 1e-3f);
    EXPECT_NEAR(body.torso->localPosition().y, 0.5f, 1e-5f);
}

// Notes the value of *now whenever a "Call" message arrives. Both pointers refer to locals of the
// test and have to be set before the first event, since the handler follows them directly.
struct EventTimes : Component {
    std::vector<float>* times = nullptr;
    float* now = nullptr;
    bool ReceiveMessage(const std::string& message, const std::any*) override {
        if (message == "Call") times->push_back(*now);
        return true;
    }
};

TEST(AnimatorPoseTest, EventsFireOncePerLoopAtTheirTimesDuringABlend) {
    // The second pass turns pose evaluation off: bones then stay still, but the events must come
    // at the same times.
    for (bool poses : {true, false}) {
        TestRuntime rt;
        Animator::SetPoseEvaluation(poses);
        Body body;
        float now = 0.f;
        std::vector<float> times;
        auto* sink = body.model->AddComponent<EventTimes>();
        sink->times = &times;
        sink->now = &now;
        auto idle = Clip("Idle", 1.f), fire = Clip("Fire", 0.5f);
        idle->Key("Pelvis/Torso/Arm", kRot, 0.f, {0, 0, 0});
        fire->Key("Pelvis/Torso/Arm", kRot, 0.f, {-90, 0, 0});
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Firing", AnimatorParameterType::Bool);
        AnimatorLayer& base = c->AddLayer("Base");
        // The event lies 0.1 s into a loop of 0.5 s, so it is due at 0.1, 0.6, 1.1 and 1.6 s.
        base.states = {State("Idle", 1.f, idle), State("Fire", 0.5f, fire, true, {{0.1f, "Call", "SHOOT"}})};
        AnimatorTransition start{"Idle", "Fire", {{"Firing", ConditionMode::If}}};
        start.duration = 0.6f;  // longer than a loop: the first two shots fall inside the fade
        base.transitions = {start};
        body.animator->controller = c;

        body.animator->SetBool("Firing", true);
        const float dt = 0.02f;
        // 85 frames of 0.02 s make 1.7 s, past the fourth event at 1.6 and short of a fifth at
        // 2.1.
        for (int frame = 1; frame <= 85; ++frame) {
            // Set before Advance, because the events raised inside it read now through the sink.
            now = frame * dt;
            body.animator->Advance(dt);
            // Frame 15 is at 0.3 s, half-way through the fade of 0.6 s.
            if (frame == 15) {
                EXPECT_TRUE(body.animator->IsInTransition());
                if (poses) EXPECT_LT(PitchOf(body.arm), -10.f) << "the arm rises during the fade";
                else EXPECT_EQ(PitchOf(body.arm), 0.f) << "without pose evaluation the bones stay";
            }
        }
        // Each event is raised by the frame whose step passes its moment.
        ASSERT_EQ(times.size(), 4u) << "poses " << poses;
        const float expected[] = {0.1f, 0.6f, 1.1f, 1.6f};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_GE(times[i], expected[i] - 1e-4f) << i;
            EXPECT_LE(times[i], expected[i] + dt + 1e-4f) << i;
        }
        Animator::SetPoseEvaluation(true);
    }
}

TEST(AnimatorPoseTest, BlendTreeWeightsFollowTheDirection) {
    // The clips are null because only the positions matter to the weights; their order is the
    // order of the weights in each case.
    const std::vector<BlendMotion> run = {
        {nullptr, 0, 0}, {nullptr, 0, 1}, {nullptr, 0, -1}, {nullptr, 1, 0}, {nullptr, -1, 0}};
    struct Case {
        float x, y;
        std::vector<float> weights;  // centre, forward, back, right, left
    } cases[] = {
        {0, 0, {1, 0, 0, 0, 0}},
        {0, 1, {0, 1, 0, 0, 0}},
        {0, -1, {0, 0, 1, 0, 0}},          // backpedalling
        {0, 0.5f, {0.5f, 0.5f, 0, 0, 0}},  // half speed: half idle
        {0.7071f, 0.7071f, {0, 0.5f, 0, 0.5f, 0}},
        {-1, 0, {0, 0, 0, 0, 1}},  // strafing left
    };
    std::vector<float> w;
    for (const Case& c : cases) {
        AnimatorPose::BlendWeights(run, c.x, c.y, w);
        for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-3f) << c.x << "," << c.y << " #" << i;
    }
}

}  // namespace
