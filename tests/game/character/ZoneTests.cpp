/*
 * Places a character inside trigger volumes carrying different zone components and checks what
 * each changes in its movement state. The tests on the ZoneTest fixture spawn the character away
 * from the zones, let it land, build a zone and configure its component, and only then move the
 * character in, so that the entry meets finished settings. Enter and Leave place the character
 * directly and run a few steps for the trigger to register. Objects that may be removed are
 * watched through a Ref, which can be asked whether its target is alive. The last test needs no
 * character and runs a moving object in a runtime of its own.
 */
#include <functional>

#include "CharacterFixture.h"
#include "game/character/ChangeSpeedZone.h"
#include "game/character/EnableDisableAllSkills.h"
#include "game/character/Fuel.h"
#include "game/character/HandelDashSkill.h"
#include "game/character/HandleDoubleJumpSkill.h"
#include "game/character/HandleJetpackSkill.h"
#include "game/character/HandleJumpSkill.h"
#include "game/character/HandleSlowFall.h"
#include "game/character/InvertControls.h"
#include "game/character/JumpingPlatform.h"
#include "game/character/MoveObject.h"
#include "game/character/Sprint.h"
#include "game/character/Teleport.h"

namespace character_test {
namespace {

// The field order is also the order of the values in the case table and in Now(), so moving a
// field changes the meaning of each row without a compile error.
struct Skills {
    bool jump, doubleJump, dash, slowFall, jetpack;
    bool operator==(const Skills&) const = default;
};

class ZoneTest : public CharacterScene {
protected:
    // A trigger volume 2 x 2 x 2 around `at` (its feet on the floor).
    GameObject* Zone(const std::string& name, const Vector3& at) {
        // The centre is raised by 1 so that the box spans heights 0 to 2 and reaches 1 unit to
        // each side of the given point.
        return MakeBox(name, at + Vector3(0, 1, 0), {2, 2, 2}, /*trigger=*/true)->gameObject();
    }
    // Steps into the zone from aside and stays a few steps.
    void Enter(const Vector3& at) {
        // The character is placed, not walked, so it crosses no other zone on the way.
        PlaceAt(at);
        rt.Step(3);
    }
    void Leave() {
        // This corner lies outside the zones the tests build. Going there ends the overlap, so the
        // next Enter is a new entry.
        PlaceAt({-20, 0, -20});
        rt.Step(3);
    }
    Skills Now() const { return {move->CanJump, move->CanDobleJump, move->CanDash, move->HaveSlowFall, move->Jetpack}; }
    // Writes the movement fields directly, past the handlers, to give a known state before an
    // entry.
    void Set(const Skills& s) {
        move->CanJump = s.jump, move->CanDobleJump = s.doubleJump, move->CanDash = s.dash;
        move->HaveSlowFall = s.slowFall, move->Jetpack = s.jetpack;
    }
};

// Lets a failed comparison print the five switches by name, in place of raw bytes.
std::ostream& operator<<(std::ostream& o, const Skills& s) {
    return o << "{jump " << s.jump << ", double " << s.doubleJump << ", dash " << s.dash << ", slow fall " << s.slowFall
             << ", jetpack " << s.jetpack << "}";
}

// ---------------------------------------------------------------- skill handlers

TEST_F(ZoneTest, SkillHandlersWriteTheirSwitchesOnEntry) {
    Spawn({-20, 0, -20});
    Land();
    using Make = std::function<void(GameObject*)>;
    const Skills all{true, true, true, true, true}, none{false, false, false, false, false};
    // Each row gives the state before entry and the state expected after it, so switches a handler
    // should leave alone are checked too. The row that starts and ends with none sets no property
    // on its handler and so relies on the default being off.
    const struct {
        const char* label;
        Make make;
        Skills before, after;
    } cases[] = {
        {"jump off",
         [](GameObject* z) { z->AddComponent<HandleJumpSkill>()->ActivateJump = false; },
         all,
         {false, true, true, true, true}},
        {"double jump on also gives the jump",
         [](GameObject* z) { z->AddComponent<HandleDoubleJumpSkill>()->ActivateDoubleJump = true; },
         none,
         {true, true, false, false, false}},
        {"double jump off leaves the jump",
         [](GameObject* z) { z->AddComponent<HandleDoubleJumpSkill>()->ActivateDoubleJump = false; },
         all,
         {true, false, true, true, true}},
        {"double jump off leaves no jump as it was", [](GameObject* z) { z->AddComponent<HandleDoubleJumpSkill>(); },
         none, none},
        {"dash off",
         [](GameObject* z) { z->AddComponent<HandelDashSkill>()->ActivateDash = false; },
         all,
         {true, true, false, true, true}},
        {"jetpack on",
         [](GameObject* z) { z->AddComponent<HandleJetpackSkill>()->ActivateJetpack = true; },
         none,
         {false, false, false, false, true}},
        {"slow fall on",
         [](GameObject* z) { z->AddComponent<HandleSlowFall>()->ActivateSlowFall = true; },
         none,
         {false, false, false, true, false}},
        {"all off, the plain jump too",
         [](GameObject* z) { z->AddComponent<EnableDisableAllSkills>()->EnableAllSkills = false; }, all, none},
        {"all on", [](GameObject* z) { z->AddComponent<EnableDisableAllSkills>()->EnableAllSkills = true; }, none, all},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Earlier zones stay in the scene, so each case gets its own spot. The x values run from
        // -16 for the first case to 16 for the ninth; at 4 apart, boxes 2 wide leave a gap of 2,
        // and one entry touches one zone.
        const Vector3 at(static_cast<float>(i++ * 4 - 16), 0, 10);
        GameObject* zone = Zone("Zone", at);
        c.make(zone);
        Set(c.before);
        Enter(at);
        EXPECT_EQ(Now(), c.after);
        // Not removed: it acts again on the next entry.
        Leave();
        // Put back to the starting state, or the result of the first entry would still be there
        // and the second check would pass without the handler doing anything.
        Set(c.before);
        Enter(at);
        EXPECT_EQ(Now(), c.after);
        Leave();
    }
}

TEST_F(ZoneTest, HandlerWithDestroyIfActiveIsUsedOnceAndShowsItsEffect) {
    Spawn({-20, 0, -20});
    Land();
    int effects = 0;
    // The builder runs for each instance made from the prefab, so the counter tells how often the
    // effect was shown.
    Prefab effect("Sparkle", [&](GameObject&) { ++effects; });
    GameObject* zone = Zone("Shrine", {0, 0, 0});
    auto* handler = zone->AddComponent<HandleSlowFall>();
    handler->ActivateSlowFall = true;
    handler->DestroyIfActive = true;
    handler->Effect = Ref<Prefab>(&effect);
    // Taken before the entry, because the raw zone pointer must not be used once the handler has
    // removed its object.
    Ref<GameObject> alive(zone);
    Enter({0, 0, 0});
    EXPECT_TRUE(move->HaveSlowFall);
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(alive.alive());
}

TEST_F(ZoneTest, ZonesIgnoreCollidersNotTaggedPlayer) {
    Spawn({-20, 0, -20});
    Land();
    // The character is otherwise the same as in the other tests, so the tag alone decides here.
    // The two checks below rely on both skills being on after the spawn.
    player->SetTag("Untagged");
    Zone("Drain", {0, 0, 0})->AddComponent<EnableDisableAllSkills>()->EnableAllSkills = false;
    Enter({0, 0, 0});
    EXPECT_TRUE(move->CanJump);
    EXPECT_TRUE(move->Jetpack);
}

// ---------------------------------------------------------------- pick-ups

TEST_F(ZoneTest, FuelCansAddOnceEachAndTwoTakenTogetherBothCount) {
    Spawn({-20, 0, -20});
    Land();
    move->JetPackFuel = 10.f;
    GameObject* a = Zone("Can A", {0, 0, 0});
    a->AddComponent<Fuel>()->FuelValue = 20.f;
    // Half a unit from the first can, so the two volumes overlap and one placement enters both.
    // The fuel then goes from 10 to 10 + 20 + 15 = 45.
    GameObject* b = Zone("Can B", {0, 0, 0.5f});
    b->AddComponent<Fuel>()->FuelValue = 15.f;
    Ref<GameObject> aRef(a), bRef(b);
    Enter({0, 0, 0});
    EXPECT_FLOAT_EQ(move->JetPackFuel, 45.f);
    EXPECT_TRUE(rt.log().Contains("Fuel +20"));
    EXPECT_TRUE(rt.log().Contains("Fuel +15"));
    EXPECT_FALSE(aRef.alive());
    EXPECT_FALSE(bRef.alive());

    // Touched twice before its removal takes effect: still once.
    GameObject* c = Zone("Can C", {6, 0, 0});
    auto* can = c->AddComponent<Fuel>();
    can->FuelValue = 5.f;
    Collider* body = mover;
    // No step runs between the two calls, so the can still exists for the second one and has to
    // remember that it was used. 45 + 5 gives 50; counting twice would give 55.
    can->OnTriggerEnter(*body);
    can->OnTriggerEnter(*body);
    EXPECT_FLOAT_EQ(move->JetPackFuel, 50.f);
}

TEST_F(ZoneTest, InversionPickUpTakenWhileInvertedIsUsedUpWithoutEffect) {
    Spawn({-20, 0, -20});
    Land();
    // The two lengths are far apart on purpose: 1 s here against 20 s for the second pick-up. If
    // the second one restarted or extended the effect, the controls would still be inverted at the
    // final check.
    Zone("Swirl A", {0, 0, 0})->AddComponent<InvertControls>()->InvertControlTime = 1.f;
    Enter({0, 0, 0});
    rt.StepSeconds(0.15f);
    // An ASSERT, because the rest of the test means nothing unless the first inversion is running
    // when the second pick-up is touched.
    ASSERT_TRUE(move->controlsInverted());
    GameObject* second = Zone("Swirl B", {6, 0, 0});
    second->AddComponent<InvertControls>()->InvertControlTime = 20.f;
    Ref<GameObject> secondRef(second);
    Enter({6, 0, 0});
    EXPECT_FALSE(secondRef.alive()) << "used up";
    rt.StepSeconds(1.f);
    EXPECT_FALSE(move->controlsInverted()) << "the first inversion's length alone";
}

TEST_F(ZoneTest, SprintAndSpeedZoneLeaveTheWalkingSpeedToTheWeapon) {
    Spawn({-20, 0, -20});
    Land();
    GameObject* sprint = Zone("Sprint", {0, 0, 0});
    sprint->AddComponent<Sprint>();
    Ref<GameObject> sprintRef(sprint);
    Zone("Mud", {0, 0, 10})->AddComponent<ChangeSpeedZone>()->ZoneSpeed = 2.f;
    // Read before either zone is entered. The later comparison is exact, since the value should
    // not be touched at all.
    const float speed = move->RunningSpeed();
    Enter({0, 0, 0});
    EXPECT_FALSE(sprintRef.alive());
    Enter({0, 0, 10});
    EXPECT_EQ(move->RunningSpeed(), speed);
    input->PressKey(KeyCode::W);
    // The first half second lets the input axis and the movement build up. Only the second half is
    // measured, against speed times 0.5 s.
    rt.StepSeconds(0.5f);
    const float z = player->transform()->position().z;
    rt.StepSeconds(0.5f);
    EXPECT_NEAR(player->transform()->position().z - z, speed * 0.5f, 0.25f);
}

// ---------------------------------------------------------------- jump pad

TEST_F(ZoneTest, JumpPadLaunchesWhileInsideAndOnlyTheAirJumpAddsMore) {
    Spawn({-20, 0, -20});
    Land();
    auto pad = std::make_shared<AnimatorController>();
    // The controller has the parameter but no transition that would use up the trigger, so it can
    // still be read as set after the 60 steps.
    pad->AddParameter("In", AnimatorParameterType::Trigger);
    GameObject* zone = Zone("Pad", {0, 0, 0});
    auto* platform = zone->AddComponent<JumpingPlatform>();
    auto* padAnimator = zone->AddComponent<Animator>();
    padAnimator->controller = pad;
    platform->PlatformAnimator = Ref<Animator>(padAnimator);
    // The square root of 240, about 15.49: the upward speed expected right after a launch.
    const float launch = std::sqrt(4.f * 60.f);

    PlaceAt({0, 0, 0});
    float highest = 0.f, fastest = 0.f;
    int launches = 0;
    for (int i = 0; i < 60; ++i) {
        const float before = move->velocity().y;
        rt.Step();
        // A launch is counted when the speed is at the launch value now and was more than 1 below
        // it before the step. This leaves out steps that merely stay at that speed, and it catches
        // the air jump, which raises a speed that has already dropped.
        if (std::fabs(move->velocity().y - launch) < 1e-3f && before < launch - 1.f) ++launches;
        fastest = std::max(fastest, move->velocity().y);
        highest = std::max(highest, player->transform()->position().y);
    }
    EXPECT_NEAR(fastest, launch, 1e-3f) << "pad height 4";
    EXPECT_EQ(launches, 2) << "a ground jump, then the air jump while still inside";
    EXPECT_TRUE(padAnimator->GetTrigger("In"));
    EXPECT_GT(highest, 4.f);

    // Without the jump skill the pad does nothing.
    move->CanJump = false;
    // Leaving and landing first ends the earlier flight, so the grounded check below shows only
    // what the pad does this time.
    Leave();
    Land();
    PlaceAt({0, 0, 0});
    rt.Step(10);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_LE(move->velocity().y, 0.f);
}

// ---------------------------------------------------------------- teleporter

TEST_F(ZoneTest, TeleportMovesAfterStartTeleportAndGivesControlBackAfterItsTime) {
    Spawn({-20, 0, -20});
    Land();
    int effects = 0;
    Prefab flash("Flash", [&](GameObject&) { ++effects; });
    GameObject* destination = GameObject::Create("Exit");
    destination->transform()->SetPosition({15, 0, 15});
    GameObject* zone = Zone("Gate", {0, 0, 0});
    auto* gate = zone->AddComponent<Teleport>();
    gate->StartTeleport = 1.f;
    gate->TimeToControlPlayer = 2.f;
    gate->TeleportPosition = Ref<Transform>(destination->transform());
    gate->TeleportEffect = Ref<Prefab>(&flash);

    PlaceAt({0, 0, 0});
    // A single step in place of Enter's three, so that the time noted next is close to the moment
    // the gate was triggered.
    rt.Step();
    const float entered = Time::time();
    ASSERT_FALSE(move->CanControl);
    EXPECT_FALSE(mover->enabled());
    // Both delays count from the entry: the move comes at 1 s and control returns at 2 s, not at 1
    // + 2 = 3 s. Each moment is checked 0.1 s before and 0.1 s after, which leaves room for the
    // step length.
    rt.StepUntil([&] { return Time::time() - entered > 0.9f; });
    EXPECT_LT(engine::Distance(player->transform()->position(), {0, 0, 0}), 0.5f) << "not yet moved";
    EXPECT_EQ(effects, 0);
    rt.StepUntil([&] { return Time::time() - entered > 1.1f; });
    EXPECT_LT(engine::Distance(player->transform()->position(), {15, 0, 15}), 0.05f);
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(move->CanControl) << "still frozen after the move";
    rt.StepUntil([&] { return Time::time() - entered > 1.9f; });
    EXPECT_FALSE(move->CanControl);
    rt.StepUntil([&] { return Time::time() - entered > 2.1f; });
    EXPECT_TRUE(move->CanControl);
    EXPECT_TRUE(mover->enabled());
}

TEST_F(ZoneTest, TeleporterRemovedMidwayStopsItsTimings) {
    Spawn({-20, 0, -20});
    Land();
    GameObject* destination = GameObject::Create("Exit");
    destination->transform()->SetPosition({15, 0, 15});
    GameObject* zone = Zone("Gate", {0, 0, 0});
    auto* gate = zone->AddComponent<Teleport>();
    gate->StartTeleport = 1.f;
    gate->TimeToControlPlayer = 2.f;
    gate->TeleportPosition = Ref<Transform>(destination->transform());
    PlaceAt({0, 0, 0});
    rt.Step();
    // By now the gate has taken control but not yet moved the character. The 2.5 s that follow
    // outlast both of its delays, so a timer that survived the removal would show up as a move or
    // as control given back.
    Destroy(zone);
    rt.StepSeconds(2.5f);
    EXPECT_LT(engine::Distance(player->transform()->position(), {0, 0, 0}), 0.5f);
    EXPECT_FALSE(move->CanControl) << "the control comes back with the teleporter only";
}

// ---------------------------------------------------------------- mover

TEST(MoveObjectTest, TranslatesAtTheChosenVelocityInItsOwnFrame) {
    TestRuntime rt{0.02f};
    GameObject* platform = GameObject::Create("Platform");
    // Kept inactive until the direction list is filled, because the component picks its entry on
    // activation. The loop below relies on the same order and reads the index with no step in
    // between.
    platform->SetActive(false);
    // A quarter turn about y points the local +z axis along the world's +x, so 2 units per second
    // along local z end at x = 2, z = 0 after one second.
    platform->transform()->SetRotation(Euler(0, 90, 0));
    auto* mover = platform->AddComponent<MoveObject>();
    mover->MovementDirection = {{0, 0, 2}};
    platform->SetActive(true);
    rt.StepSeconds(1.f);
    const Vector3 p = platform->transform()->position();
    EXPECT_NEAR(p.x, 2.f, 0.05f) << "its forward is the world's +x";
    EXPECT_NEAR(p.z, 0.f, 1e-4f);

    // The pick is spread over the list.
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Cloud");
        go->SetActive(false);
        auto* m = go->AddComponent<MoveObject>();
        m->MovementDirection = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        go->SetActive(true);
        ++counts[m->chosenIndex()];
    }
    // An even pick gives about 100 of 300 to each entry, with a spread of about 8. The bound of 60
    // is far enough below that for chance alone to hardly ever fail it, yet it catches an entry
    // that is neglected.
    for (int c : counts) EXPECT_GT(c, 60);
}

}  // namespace
}  // namespace character_test
