/*
 * Checks that calling the relay with an event name publishes that event to the scene object set as
 * its sender, and to the global handlers once no live sender is left. Scoped and global counters
 * listen to the same name, so a call that takes the wrong route shows up in the wrong counter. The
 * last test drives the relay from an animation clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;

namespace {

struct ShotCounter : Component {
    int scoped = 0;
    void OnEnable() override { EventHandler::RegisterEvent(gameObject(), "SHOOT", this, &ShotCounter::Shot); }
    void Shot() { ++scoped; }
};
struct GlobalCounter {
    int shots = 0;
    void Shot() { ++shots; }
};

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { EventHandler::RegisterEvent("SHOOT", &global, &GlobalCounter::Shot); }
    // A character with its model child carrying the relay.
    AnimationEventListener* MakeCharacter(const std::string& name, ShotCounter** counter, bool withSender = true) {
        GameObject* character = GameObject::Create(name);
        *counter = character->AddComponent<ShotCounter>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(character->transform());
        auto* relay = model->AddComponent<AnimationEventListener>();
        // Left unset, the sender stays absent and the relay's calls take the global route, even
        // though the model is still a child of the character.
        if (withSender) relay->m_sender = Ref<GameObject>(character);
        return relay;
    }
    TestRuntime rt;
    GlobalCounter global;
};

TEST_F(RelayTest, ScopedToItsCharacterOnly) {
    ShotCounter *player, *bot;
    AnimationEventListener* playerRelay = MakeCharacter("Player", &player);
    MakeCharacter("Bot", &bot);
    playerRelay->Call("SHOOT");
    EXPECT_EQ(player->scoped, 1);
    EXPECT_EQ(bot->scoped, 0);
    EXPECT_EQ(global.shots, 0);
}

TEST_F(RelayTest, WithoutALiveSenderTheEventGoesGlobal) {
    ShotCounter* unarmed;
    AnimationEventListener* relay = MakeCharacter("NoSender", &unarmed, false);
    relay->Call("SHOOT");
    EXPECT_EQ(unarmed->scoped, 0) << "that character never fires";
    EXPECT_EQ(global.shots, 1);
    ShotCounter* gone;
    AnimationEventListener* orphan = MakeCharacter("Gone", &gone);
    GameObject* model = orphan->gameObject();
    // Detached first, so that destroying the character does not take the model and its relay
    // along; the step then lets the destruction take effect before the call.
    model->transform()->SetParent(nullptr);
    Destroy(gone->gameObject());
    rt.Step();
    orphan->Call("SHOOT");
    EXPECT_EQ(global.shots, 2);
    (void)model;
}

TEST_F(RelayTest, ClipEventsReachTheRelayThroughTheAnimator) {
    ShotCounter* player;
    AnimationEventListener* relay = MakeCharacter("Player", &player);
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer& layer = controller->AddLayer("Base Layer");
    // The clip lasts 0.5 s and loops with its event at 0.25 s, so it fires at 0.25 and 0.75; the
    // next would be at 1.25, past the 1.2 s stepped.
    layer.states = {{"Shot", 0.5f, 1.f, true, {{0.25f, "Call", "SHOOT"}}}};
    auto* animator = relay->gameObject()->AddComponent<Animator>();
    animator->controller = controller;
    rt.StepSeconds(1.2f);  // two and a bit cycles
    EXPECT_EQ(player->scoped, 2);
}

}  // namespace
