/*
 * Checks the Animator's state machine, its parameters and the evaluation of an AnimationCurve,
 * without any clips. ShooterController supplies the states and transitions, and the tests set
 * parameters, step the runtime where states have to change, and read the result back. EventSink
 * sits on the same object as the Animator and notes the events sent to it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObjectCalls.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct EventSink : Component {
    std::vector<std::string> calls;
    bool ReceiveMessage(const std::string& message, const std::any* arg) override {
        // The argument has to be a std::string inside the any; any other type makes any_cast
        // throw. The shot's event is noted as "Call:SHOOT".
        calls.push_back(message + ":" + std::any_cast<std::string>(*arg));
        return true;
    }
};

// Idle ⇄ Shot on a trigger, Shot back to Idle at its end; Die from any state.
std::shared_ptr<AnimatorController> ShooterController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Shot", AnimatorParameterType::Trigger);
    c->AddParameter("Die", AnimatorParameterType::Trigger);
    c->AddParameter("Speed", AnimatorParameterType::Float);
    // True from the start, so the wrong-type test can tell that SetFloat left it alone.
    c->AddParameter("Ground", AnimatorParameterType::Bool).defaultBool = true;
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.defaultState = "Idle";
    l.states = {{"Idle", 1.f, 1.f, true, {}},
                {"Shot", 0.3f, 1.f, false, {{0.1f, "Call", "SHOOT"}}},
                {"Death", 1.f, 1.f, false, {}}};
    l.transitions = {{"", "Death", {{"Die", ConditionMode::If}}},
                     {"Idle", "Shot", {{"Shot", ConditionMode::If}}},
                     {"Shot", "Idle", {}, true, 1.f}};
    return c;
}

TEST(AnimatorTest, TriggerPlaysShotOnceAndRaisesItsEventOnce) {
    TestRuntime rt(0.02f);
    GameObject* model = engine::CreateObject("Model");
    auto* sink = engine::AddComponent<EventSink>(model);
    auto* animator = engine::AddComponent<Animator>(model);
    animator->controller = ShooterController();
    rt.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetTrigger("Shot");
    rt.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Shot");
    EXPECT_FALSE(animator->GetTrigger("Shot")) << "the transition consumed the trigger";
    // 0.5 s outlasts the 0.3 s of Shot and passes its event at 0.1 s once.
    rt.StepSeconds(0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "back at the end of the clip";
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Call:SHOOT"}));
    animator->SetTrigger("Die");
    rt.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Death");
}

TEST(AnimatorTest, ParametersOfTheWrongTypeAreIgnoredAndFloatsDamp) {
    TestRuntime rt;
    auto* animator = engine::AddComponent<Animator>(engine::CreateObject("M"));
    animator->controller = ShooterController();
    animator->SetBool("Speed", true);
    animator->SetFloat("Ground", 3.f);
    EXPECT_TRUE(animator->GetBool("Ground"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.f);
    // Five calls of 0.02 s cover just the 0.1 s of damping, so the value is under way but short of
    // 1.
    for (int i = 0; i < 5; ++i) animator->SetFloat("Speed", 1.f, 0.1f, 0.02f);
    float mid = animator->GetFloat("Speed");
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 1.f);
    // Four more seconds, 40 times the damping time, leave it within 0.001 of the target.
    for (int i = 0; i < 200; ++i) animator->SetFloat("Speed", 1.f, 0.1f, 0.02f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.f, 1e-3);
}

TEST(AnimationCurveTest, EvaluatesAndClamps) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.f);
    // Outside its keys the curve holds the end values: 0 before x = 0 and 2 after x = 1.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.f), 2.f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // A straight line would give 0.1 here.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "eases in";
}

}  // namespace
