/*
 * Plays short matches frame by frame with bots whose brain, targeting, health and weapon
 * components run together, and checks how they wander, fire, reload, die and share out the player.
 * The fixture lays a floor, builds the navigation mesh and creates the match managers; MakeBot and
 * MakePlayer then add characters, and StartMatch hands the player to the manager and runs the
 * frame that starts play. Time moves on only through rt, so each wait is a number of simulated
 * frames. Firing is read from the right stick flag of the PlayerController that sits on each bot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/ai/AIController.h"
#include "game/ai/AITarget.h"
#include "game/ai/AITargetManager.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/EventHandler.h"
#include "game/core/Layers.h"
#include "game/match/GameplayManager.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
using namespace TopDownShooter;
using State = AIController::StateType;

namespace {

class BotBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetLocalScale({40, 1, 40});
        // Lowering the collider's centre by half a unit puts the top of the floor at y = 0, the
        // height at which the tests place their characters.
        floor->AddComponent<BoxCollider>()->SetCenter({0, -0.5f, 0});
        // The mesh can only include geometry that already exists, so the floor has to come first.
        // A failed assertion in SetUp also keeps the test body from running without a mesh.
        ASSERT_TRUE(NavMesh::Build());
        manager = GameObject::Create("Managers")->AddComponent<GameplayManager>();
        manager->gameObject()->AddComponent<AITargetManager>();
    }

    // The bot stays inactive while its components are added and is activated once its targeting,
    // durations and health are filled in, so activation sees the finished setup. Its team 1
    // attacks only team 0, the player's, so bots do not hunt one another.
    AIController* MakeBot(Vector3 at) {
        GameObject* bot = GameObject::Create("Bot");
        bot->transform()->SetPosition(at);
        bot->SetActive(false);
        bot->AddComponent<NavMeshAgent>();
        auto* target = bot->AddComponent<AITarget>();
        target->Team = 1;
        target->Enemies = {0};
        target->MaxDistanceToTarget = 12.f;
        target->FollowPlayerDist = 15.f;
        target->Agent = Ref<NavMeshAgent>(bot->GetComponent<NavMeshAgent>());
        auto* brain = bot->AddComponent<AIController>();
        // Each battle type gets an entry so that no draw has to fall back on a default duration.
        // Equal ends make the random draw predictable: 0.5 s of idling and 1 s of action, or 25
        // and 50 frames at 0.02 s.
        for (BattleType t : {BattleType::None, BattleType::Obstacle, BattleType::Player}) {
            brain->m_durations.idleDurations.push_back({t, {0.5f, 0.5f}});
            brain->m_durations.actionDurations.push_back({t, {1.f, 1.f}});
        }
        bot->AddComponent<PlayerController>();
        auto* hp = bot->AddComponent<HitPoint>();
        // Half the player's health, so the 100 points of damage dealt in the tests kill a bot in
        // one hit.
        hp->MaxHitPoint = 50;
        bot->SetActive(true);
        return brain;
    }

    // Builds the player inactive and then activates it, as MakeBot does. The ID "Hero" is the name
    // the tests pass as the source of damage done to bots, and team 0 is what makes the player an
    // enemy to them.
    GameObject* MakePlayer(Vector3 at) {
        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(game::Layers::Player);
        player->transform()->SetPosition(at);
        player->SetActive(false);
        player->AddComponent<CharacterController>();
        auto* controller = player->AddComponent<PlayerController>();
        controller->SetID("Hero");
        player->AddComponent<MovementCharacterController>();
        auto* target = player->AddComponent<AITarget>();
        target->IsPlayer = true;
        target->Team = 0;
        player->AddComponent<HitPoint>()->MaxHitPoint = 100;
        player->SetActive(true);
        return player;
    }

    // Requires a player made beforehand. The state is checked after one frame has run; a failed
    // ASSERT here leaves only this helper, so the calling test would still go on.
    void StartMatch(GameObject* player) {
        manager->OnSpawnPlayer(player);
        rt.Step();
        ASSERT_EQ(GameplayManager::state, GameplayManager::State::Started);
    }

    // As a fixture member the runtime exists before SetUp creates the first object. With its 0.02
    // s step, Step(30) covers 0.6 s.
    TestRuntime rt{0.02f};
    GameplayManager* manager = nullptr;
};

TEST_F(BotBrainTest, WandersWithoutAPlayerAndGoesIdleWhenOneAppears) {
    AIController* bot = MakeBot({5, 0, 5});
    manager->m_timer->Value(100.f);
    EventHandler::ExecuteEvent("UI_PAUSE_GAME_EVENT");  // NotStarted → Paused
    EventHandler::ExecuteEvent("UI_PAUSE_GAME_EVENT");  // → Started, with no player at all
    rt.Step(30);
    EXPECT_EQ(bot->State, State::Walk);
    Vector3 start = bot->transform()->position();
    rt.StepSeconds(2.f);
    // This measures the straight line between two samples, not the length of the path walked, so
    // the threshold stays small for two seconds of wandering.
    EXPECT_GT(Distance(start, bot->transform()->position()), 0.3f) << "it wanders on the mesh";
    MakePlayer({-5, 0, -5});
    rt.Step();
    // That frame it entered Idle where it stood (the wander chain's pending
    // zero-second step may already have moved it on to Attack).
    EXPECT_NE(bot->State, State::Walk);
    // The walk goal has been pulled back to the bot's own position, so no leftover wander point
    // keeps drawing it away.
    EXPECT_LT(Distance(bot->walkPosition(), bot->transform()->position()), 0.2f);
}

TEST_F(BotBrainTest, FiresOnlyWhileAttackingItsTarget) {
    GameObject* player = MakePlayer({0, 0, 0});
    AIController* bot = MakeBot({6, 0, 0});
    auto* router = bot->GetComponent<PlayerController>();
    StartMatch(player);
    // The fire flag follows the state of the bot's last update; a timed step
    // may switch the state later in the same frame, so compare frame pairs.
    bool sawIdleQuiet = false, sawAttackFire = false;
    State before = bot->State;
    // 300 frames are 6 s, long enough for several idle periods of 0.5 s and action periods of 1 s,
    // so both kinds of frame pair should turn up.
    for (int i = 0; i < 300; ++i) {
        rt.Step();
        bool fire = router->RightStickTouched();
        if (before == State::Idle && bot->State == State::Idle) {
            EXPECT_FALSE(fire) << "frame " << i;
        }
        // A quiet frame needs only the earlier state to be Idle, because the flag was set from
        // that state even if the bot has moved on since. The stricter check above needs both ends
        // of the pair to be Idle.
        if (before == State::Idle && !fire) sawIdleQuiet = true;
        if (before == State::Attack && bot->State == State::Attack && fire) sawAttackFire = true;
        before = bot->State;
    }
    EXPECT_EQ(bot->BattleMode, BattleType::Player) << "the player is near and an enemy";
    EXPECT_TRUE(sawIdleQuiet);
    EXPECT_TRUE(sawAttackFire);
    Vector3 aim = bot->GetMouseDirection();
    // The loop may stop in any state, so the aim is checked only if the bot happens to be
    // attacking after the last frame.
    if (bot->IsAttack()) {
        EXPECT_NEAR(aim.y, 0.f, 1e-5) << "aim is flat";
    }
}

TEST_F(BotBrainTest, BotThatEmptiesItsMagazineReloadsAndFiresAgain) {
    GameObject* player = MakePlayer({0, 0, 0});
    AIController* bot = MakeBot({6, 0, 0});
    // Arm it as the game does: a shot clip that releases "SHOOT", a three-round pistol, six spare rounds.
    GameObject* botObject = bot->gameObject();
    auto anim = std::make_shared<AnimatorController>();
    for (const char* t : {"Shot", "Switch"}) anim->AddParameter(t, AnimatorParameterType::Trigger);
    anim->AddParameter("Shooting", AnimatorParameterType::Bool);
    for (const char* i : {"WeaponType", "MovementIndex"}) anim->AddParameter(i, AnimatorParameterType::Int);
    AnimatorLayer& layer = anim->AddLayer("Base Layer");
    layer.defaultState = "Idle";
    // Idle moves to Shot on the trigger. Shot does not loop, makes its call at 0.05 of its 0.1
    // length, and returns to Idle at its end without a condition, ready for the next trigger.
    layer.states = {{"Idle", 1.f, 1.f, true, {}}, {"Shot", 0.1f, 1.f, false, {{0.05f, "Call", "SHOOT"}}}};
    layer.transitions = {{"Idle", "Shot", {{"Shot", ConditionMode::If}}}, {"Shot", "Idle", {}, true, 1.f}};
    auto* animator = botObject->AddComponent<Animator>();
    animator->controller = anim;
    botObject->AddComponent<AnimationEventListener>()->m_sender = Ref<GameObject>(botObject);
    bot->PlayerAnimator = Ref<Animator>(animator);
    auto* router = botObject->GetComponent<PlayerController>();
    // The brain itself serves as the router's movement character, which works because AIController
    // converts to MovementCharacterBase.
    router->MovCharController = Ref<MovementCharacterBase>(bot);
    auto* data = botObject->AddComponent<FireWeaponData>();
    Weapon pistol;
    pistol.WeaponName = "Pistol";
    pistol.WeaponClass = Weapon::WeaponType::Rifle;
    pistol.WeaponMagazine = 3;
    pistol.FireRate = 0.05f;
    pistol.ReloadTime = 0.2f;
    pistol.BulletId = 1;
    data->Weapons = {pistol};
    auto* shooter = botObject->AddComponent<ShooterController>();
    // No weapon is chosen by start index; the explicit ChangeWeapons call below does that once
    // everything is linked.
    shooter->StartWeaponIndex = -1;
    shooter->WeaponData = Ref<FireWeaponData>(data);
    shooter->PlayerController = Ref<PlayerController>(router);
    // The id 1 matches the pistol's BulletId, which ties these rounds to that weapon. Six spare
    // rounds are two full magazines of three.
    shooter->BulletType = {{"Rounds", 1, 6}};
    router->ShooterController = Ref<ShooterController>(shooter);
    // Equipping comes last because index 0 refers to the single entry of data->Weapons, and the
    // ammunition and the links between the components must be in place by then.
    shooter->ChangeWeapons(0);
    StartMatch(player);

    // last starts at the full magazine of three, so the first frame counts as a shot only if a
    // round has really gone.
    int lowest = 3, shots = 0, shotsAfterEmpty = 0, last = 3;
    bool emptied = false, reloaded = false;
    for (int i = 0; i < 500 && !(reloaded && shotsAfterEmpty > 0); ++i) {
        rt.Step();
        const int now = shooter->EntryInHand()->WeaponCurrentBullets;
        // Only a drop counts as firing. Going from 3 to 2 adds one shot, while a refill from 0 to
        // 3 adds none and sets reloaded further down, so shotsAfterEmpty grows only from later
        // frames.
        if (now < last) {
            shots += last - now;
            if (reloaded) shotsAfterEmpty += last - now;
        }
        if (now == 0) emptied = true;
        if (emptied && now > 0) reloaded = true;
        lowest = std::min(lowest, now);
        last = now;
    }
    EXPECT_TRUE(emptied);
    EXPECT_GE(shots, 3) << "the magazine of three was emptied by firing";
    EXPECT_TRUE(reloaded) << "the pocket refilled the magazine";
    EXPECT_GT(shotsAfterEmpty, 0) << "and it fires again";
    EXPECT_EQ(lowest, 0) << "never below zero";
    // The refill has to come out of the six spare rounds; a full one leaves three.
    EXPECT_LT(shooter->BulletType[0].BulletInPocket, 6);
}

TEST_F(BotBrainTest, DeathHealsThePlayerOnceAndStopsTheBot) {
    GameObject* player = MakePlayer({0, 0, 0});
    AIController* bot = MakeBot({6, 0, 0});
    StartMatch(player);
    auto* playerHealth = player->GetComponent<HitPoint>();
    playerHealth->ApplyDamage(70, "Bot");
    ASSERT_EQ(playerHealth->CurrentHitPoint(), 30.f);
    bot->GetComponent<HitPoint>()->ApplyDamage(100, "Hero");
    EXPECT_TRUE(bot->IsDead());
    EXPECT_EQ(playerHealth->CurrentHitPoint(), 100.f) << "a bot's death restores the player";
    EXPECT_EQ(bot->State, State::Idle);
    EXPECT_FALSE(bot->IsAttack());
    // The player is hurt again before the repeated notification, so a second heal would show up as
    // 100 instead of 90.
    playerHealth->ApplyDamage(10, "Bot");
    bot->OnDie("Hero");  // a second notification changes nothing
    EXPECT_EQ(playerHealth->CurrentHitPoint(), 90.f);
    // Ten more frames give a brain that was still running the chance to raise the fire flag again.
    rt.Step(10);
    EXPECT_FALSE(bot->GetComponent<PlayerController>()->RightStickTouched());
}

// A young match eases in: none of the bots around the player hunts it (nor
// fires) at first, then one at a time, then all; a hunter that dies frees its
// place for another at once. Paused time does not count, and every match
// start begins the count again.
TEST_F(BotBrainTest, YoungMatchLetsOnlySomeBotsHuntThePlayer) {
    auto* targets = manager->GetComponent<AITargetManager>();
    // With these values no bot may hunt during the first second, one may during the next, and from
    // 2 s on the limit is gone. All three bots stand 5 units from the player, inside their range
    // of 12, so distance does not hold any of them back.
    targets->PlayerHuntersAtStart = 0;
    targets->SecondsPerExtraHunter = 1.f;
    targets->HunterRampSeconds = 2.f;
    GameObject* player = MakePlayer({0, 0, 0});
    std::vector<AIController*> bots = {MakeBot({5, 0, 0}), MakeBot({-5, 0, 0}), MakeBot({0, 0, 5})};
    StartMatch(player);
    auto hunters = [&] {
        int n = 0;
        for (AIController* b : bots)
            n += !b->IsDead() && b->GetComponent<AITarget>()->CurrentTarget() == player->transform();
        return n;
    };
    auto firing = [&] {
        int n = 0;
        for (AIController* b : bots) n += b->GetComponent<PlayerController>()->RightStickTouched();
        return n;
    };

    struct Window {
        float until;  // match seconds
        int most;     // hunters allowed at once in the window
    };
    float played = 0.f;
    // Each window ends one 0.02 s frame before the limit rises, because played is summed here
    // separately from the manager's own count and the two may differ slightly.
    for (const Window& w : {Window{0.98f, 0}, Window{1.98f, 1}}) {
        SCOPED_TRACE(w.until);
        int seen = 0;
        while (played < w.until) {
            rt.Step();
            played += rt.frameDelta();
            EXPECT_LE(hunters(), w.most);
            EXPECT_LE(firing(), w.most);
            seen = std::max(seen, hunters());
        }
        // The checks in the loop prove that the limit is kept; this one proves that it is also
        // reached, so a bot that never hunts would fail the second window.
        EXPECT_EQ(seen, w.most) << "as many as the window allows take the player";
    }
    EXPECT_TRUE(rt.StepUntil([&] { return hunters() == 3; }, 60)) << "after the ramp every bot near it may";

    // A dead hunter's place goes to another bot while the limit holds.
    EventHandler::ExecuteEvent("START_GAME_EVENT");
    EXPECT_FLOAT_EQ(targets->MatchSeconds(), 0.f) << "a new match counts from 0";
    targets->SetMatchSeconds(1.5f);  // one hunter at a time
    // The three hunts left from the end of the ramp are dropped by hand, so that the limit of one
    // is applied to bots that all have to choose again.
    for (AIController* b : bots) b->GetComponent<AITarget>()->SetCurrentTarget(nullptr);
    // This has to be an ASSERT: it guarantees that the loop below finds a bot, and first is
    // dereferenced right after it.
    ASSERT_TRUE(rt.StepUntil([&] { return hunters() == 1; }, 10));
    AIController* first = nullptr;
    for (AIController* b : bots)
        if (b->GetComponent<AITarget>()->CurrentTarget()) first = b;
    first->GetComponent<HitPoint>()->ApplyDamage(100, "Hero");
    EXPECT_EQ(first->GetComponent<AITarget>()->CurrentTarget(), nullptr) << "the dead bot lets go";
    // At most 13 frames have passed since the count was set to 1.5, which makes 1.76 s at the
    // latest, so the limit is still one and the new hunter can only be filling the freed place.
    EXPECT_TRUE(rt.StepUntil([&] { return hunters() == 1; }, 3)) << "another bot takes its place";

    // Paused, the count stands.
    const float before = targets->MatchSeconds();
    EventHandler::ExecuteEvent("UI_PAUSE_GAME_EVENT");
    // Fifty frames pass during the pause; a count that kept running would end a full second
    // higher.
    rt.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(targets->MatchSeconds(), before);
}

}  // namespace
