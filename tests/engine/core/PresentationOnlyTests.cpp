#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// A component that only shows something: notes each call it gets, and
// whether it ran as presentation code.
class Picture : public Component {
public:
    bool PresentationOnly() const override { return true; }
    std::vector<std::string> calls;
    void Note(const std::string& call) { calls.push_back(call + (Presentation::running() ? "" : " (as a rule)")); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        StartCoroutine(Wobble());
        Invoke("Flash", 0.f, [this] { Note("Flash"); });
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    Routine Wobble() {
        Note("Wobble");
        co_await NextFrame{};
        Note("Wobble again");
    }
};

// A rule beside it starts the picture's routines and timed calls, as a
// shooter plays a muzzle flash.
class Rule : public Component {
public:
    bool ranAsPicture = true;
    void Update() override { ranAsPicture = Presentation::running(); }
};

TEST(PresentationOnly, UnseenItNeverWakesShownItRunsAsPresentationCode) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        TestRuntime rt;
        Presentation::SetShown(shown);
        GameObject* go = engine::CreateObject("Flash");
        auto* picture = engine::AddComponent<Picture>(go);
        auto* rule = engine::AddComponent<Rule>(go);
        rt.Step(3);
        // Called from outside (a shooter on a shot): refused unseen.
        picture->StartCoroutine(picture->Wobble());
        picture->InvokeRepeating("Again", 0.f, 0.01f, [picture] { picture->Note("Again"); });
        rt.Step(2);
        engine::SetActive(go, false);
        EXPECT_FALSE(rule->ranAsPicture) << "a rule is never presentation code";
        if (!shown) {
            EXPECT_TRUE(picture->calls.empty());
            EXPECT_FALSE(picture->awoken());
            continue;
        }
        // Timed calls come after the updates and before the late ones.
        const std::vector<std::string> expected = {
            "Awake",        "OnEnable",     "Start",      "Wobble", "Update",     "Flash",      "LateUpdate",
            "Update",       "Wobble again", "LateUpdate", "Update", "LateUpdate", "Wobble",     "Update",
            "Wobble again", "Again",        "LateUpdate", "Update", "Again",      "LateUpdate", "OnDisable"};
        EXPECT_EQ(picture->calls, expected);
    }
}

// The picture draws from its own stream: however many numbers it takes, the
// rules' sequence is the one of the seed; and a seed gives the picture the
// same numbers each time too.
TEST(PresentationOnly, TheCosmeticStreamNeverMovesTheSimulationsNumbers) {
    Random::InitState(9);
    std::vector<float> rules;
    for (int i = 0; i < 5; ++i) rules.push_back(Random::Range(0.f, 1.f));
    const float firstLook = Random::Cosmetic().value();
    Random::InitState(9);
    EXPECT_EQ(Random::Cosmetic().value(), firstLook);
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 1 + i * 3; ++k) Random::Cosmetic().insideUnitSphere();
        Random::Cosmetic().InitState(static_cast<uint32_t>(Random::Cosmetic().Range(0, 2147483647)));
        EXPECT_EQ(Random::Range(0.f, 1.f), rules[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(Random::draws(), 5u);
    EXPECT_EQ(Random::seed(), 9u);
}

}  // namespace
