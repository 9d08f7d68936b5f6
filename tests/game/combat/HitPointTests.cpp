/*
 * Pins down how HitPoint handles damage, healing, death, visibility and its health bar, and how
 * pooled projectiles reach it. The fixture registers one Trace with the global events and with the
 * OnDie and OnHit of its targets, so a single list shows the order across both, and tests compare
 * that list as a whole. ProjectileTest sends bodies through real physics instead of calling
 * ApplyDamage. Targets take damage only in a started match, so the fixture spawns a player and
 * steps once before a test begins.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/PlayerController.h"
#include "game/combat/Damage.h"
#include "game/combat/HitPoint.h"
#include "game/combat/PoolBullet.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "game/spawning/PoolManager.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
using TopDownShooter::Damage;
using TopDownShooter::HitPoint;
using TopDownShooter::PoolBullet;

namespace {

// Everything one hit publishes or raises, in order.
struct Trace {
    // Shared by the four callbacks; separate lists would lose the order between events and
    // callbacks.
    std::vector<std::string> lines;
    void Bonus(int bonus, std::string id) { lines.push_back("bonus " + std::to_string(bonus) + " " + id); }
    void Exp(ExperienceType type, int amount, std::string id) {
        // The type is written as its enum number, so a hit of 30 on a Bot target reads "exp 2 30
        // Hero".
        lines.push_back("exp " + std::to_string(static_cast<int>(type)) + " " + std::to_string(amount) + " " + id);
    }
    void Died(std::string killer) { lines.push_back("OnDie " + killer); }
    void Hit(int amount) { lines.push_back("OnHit " + std::to_string(amount)); }
};

class HitPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered by address, which is why the trace is a fixture member and not a local of
        // SetUp.
        EventHandler::RegisterEvent(EVENTS::GET_BONUS_EVENT, &trace, &Trace::Bonus);
        EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, &trace, &Trace::Exp);
        manager = GameObject::Create("Managers")->AddComponent<GameplayManager>();
        GameObject* player = GameObject::Create("Player");
        player->AddComponent<TopDownShooter::PlayerController>()->SetID("Hero");
        manager->OnSpawnPlayer(player);
        rt.Step();  // the match starts at the end of this frame
    }

    // Builds a target that is its own DestroyTargetObject, so death removes the whole object. With
    // character set it also gets a PlayerController with the id "Cobra" and an animated model,
    // which changes the reported id and delays the removal.
    HitPoint* MakeTarget(Vector3 at, float health, ExperienceType type, bool character = false) {
        GameObject* go = GameObject::Create(character ? "Bot" : "Crate");
        go->transform()->SetPosition(at);
        // Held inactive until health, type and references are set, so that activation starts from
        // the final MaxHitPoint.
        go->SetActive(false);
        auto* hp = go->AddComponent<HitPoint>();
        hp->MaxHitPoint = health;
        hp->ExperienceType = type;
        hp->BonusFactorOnDie = 25;
        hp->DestroyTargetObject = Ref<GameObject>(go);
        if (character) {
            go->AddComponent<TopDownShooter::PlayerController>()->SetID("Cobra");
            GameObject* model = GameObject::Create("Model");
            model->transform()->SetParent(go->transform(), false);
            auto* animator = model->AddComponent<Animator>();
            auto controller = std::make_shared<AnimatorController>();
            controller->AddParameter("Die", AnimatorParameterType::Trigger);
            // The two states have no transition between them, so nothing consumes the "Die"
            // trigger and a test can still read it after the hit.
            controller->AddLayer("Base").states = {{"Alive", 1.f, 1.f, true, {}}, {"Dead", 1.f, 1.f, true, {}}};
            animator->controller = controller;
            hp->PlayerAnimator = Ref<Animator>(animator);
        }
        go->SetActive(true);
        hp->OnDie.Add(&trace, &Trace::Died);
        hp->OnHit.Add(&trace, &Trace::Hit);
        rt.Step();  // a physics step refreshes visibility
        return hp;
    }

    TestRuntime rt{0.02f};
    Trace trace;
    GameplayManager* manager = nullptr;
};

TEST_F(HitPointTest, KillingHitOrder) {
    HitPoint* hp = MakeTarget({1, 0, 0}, 20, ExperienceType::Bot, true);
    // 30 damage on 20 health: the bonus is paid on the full 30, not on the 20 that were left,
    // while health stops at 0. The extra 25 is BonusFactorOnDie, paid as a second bonus before
    // OnDie, and OnHit comes last.
    hp->ApplyDamage(30, "Hero");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"bonus 30 Hero", "exp 2 30 Hero", "bonus 25 Hero", "exp 2 25 Hero",
                                                     "OnDie Hero", "OnHit 30"}));
    EXPECT_EQ(hp->CurrentHitPoint(), 0.f);
    EXPECT_TRUE(hp->PlayerAnimator->GetTrigger("Die"));
    EXPECT_EQ(hp->PlayerId(), "Cobra") << "a character reports its controller's id";
    // Dead for good: a second killing hit in the same frame changes nothing.
    trace.lines.clear();
    hp->ApplyDamage(30, "Hero");
    EXPECT_TRUE(trace.lines.empty());
    // A character's object goes two seconds later, for the death animation.
    Ref<GameObject> body(hp->gameObject());
    // Checks at about 1.9 and 2.1 s bracket the two second delay.
    rt.StepSeconds(1.9f);
    EXPECT_TRUE(body);
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(HitPointTest, UntypedObjectPaysBonusOnlyAndGoesAtOnce) {
    HitPoint* hp = MakeTarget({1, 0, 0}, 10, ExperienceType::None);
    EXPECT_EQ(hp->PlayerId(), "Object");
    Ref<GameObject> body(hp->gameObject());
    // Damage equal to the remaining health already kills. With type None there are no "exp" lines,
    // and the score becomes 10 + 25 = 35.
    hp->ApplyDamage(10, "Hero");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"bonus 10 Hero", "bonus 25 Hero", "OnDie Hero", "OnHit 10"}));
    // A single frame is enough here, since only characters get the two second delay.
    rt.Step();
    EXPECT_FALSE(body);
    EXPECT_EQ(manager->m_score->Value(), 35) << "every bonus reaches the match score";
}

TEST_F(HitPointTest, HealsAreCappedAndSilent) {
    HitPoint* hp = MakeTarget({1, 0, 0}, 100, ExperienceType::Bot, true);
    hp->ApplyDamage(60, "Hero");
    trace.lines.clear();
    // A negative amount heals: 40 + 100 would be 140 and is cut to the maximum of 100. The trace
    // was cleared first because the 60 damage did publish.
    hp->ApplyDamage(-100, "Cobra");
    EXPECT_TRUE(trace.lines.empty()) << "no events and no OnHit for a heal";
    EXPECT_EQ(hp->CurrentHitPoint(), 100.f);
    hp->ApplyDamage(0, "Hero");
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(HitPointTest, DamageOutsideAStartedMatchIsIgnored) {
    HitPoint* hp = MakeTarget({1, 0, 0}, 100, ExperienceType::Object);
    // The same event pauses and resumes, so sending it a second time below reopens the match for
    // damage.
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    hp->ApplyDamage(10, "Hero");
    EXPECT_EQ(hp->CurrentHitPoint(), 100.f);
    EXPECT_TRUE(trace.lines.empty());
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    hp->ApplyDamage(10, "Hero");
    EXPECT_EQ(hp->CurrentHitPoint(), 90.f);
}

TEST_F(HitPointTest, VisibilityWithinThirtyUnitsOfThePlayer) {
    // The limit is exclusive: 29.9 is visible, exactly 30 is not. The player was never moved from
    // the origin, so x is the distance.
    EXPECT_TRUE(MakeTarget({29.9f, 0, 0}, 10, ExperienceType::None)->IsVisible());
    EXPECT_FALSE(MakeTarget({30.f, 0, 0}, 10, ExperienceType::None)->IsVisible());
}

TEST_F(HitPointTest, HealthBarShowsAfterAVisibleHitThenHides) {
    HitPoint* hp = MakeTarget({1, 0, 0}, 100, ExperienceType::Bot, true);
    GameObject* canvas = GameObject::Create("Bar");
    canvas->transform()->SetParent(hp->transform(), false);
    GameObject* fill = GameObject::Create("Fill");
    fill->transform()->SetParent(canvas->transform(), false);
    hp->UICanvas = Ref<GameObject>(canvas);
    hp->CurrentHitPointImage = Ref<Transform>(fill->transform());
    hp->UIDuration = 1.f;
    // 25 of 100 is lost, so the fill is scaled to 0.75 along x.
    hp->ApplyDamage(25, "Hero");
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 0.75f);
    // The first hit would hide the bar at 1.0 s. The second, at 0.6 s, moves that to 1.6 s, so the
    // bar is still up at 1.2 s and gone at 1.8 s.
    rt.StepSeconds(0.6f);
    hp->ApplyDamage(25, "Hero");  // a later hit keeps the bar up past the first hide
    rt.StepSeconds(0.6f);
    EXPECT_TRUE(canvas->activeSelf());
    rt.StepSeconds(0.6f);
    EXPECT_FALSE(canvas->activeSelf());
}

// A projectile body and targets on real physics.
struct ProjectileTest : HitPointTest {
    std::shared_ptr<Prefab> bullet = std::make_shared<Prefab>("Rocket", [](GameObject& g) {
        g.AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* body = g.AddComponent<Rigidbody>();
        // Without gravity the shot flies level, so its impact point follows from position and
        // velocity alone.
        body->SetUseGravity(false);
        auto* pooled = g.AddComponent<PoolBullet>();
        pooled->m_rigidbody = Ref<Rigidbody>(body);
        auto* damage = g.AddComponent<Damage>();
        // The body has to return to the pool instead of being destroyed, or FreeCount could not
        // come back to 2.
        damage->AutoDestroy = false;
        damage->m_poolBullet = Ref<PoolBullet>(pooled);
    });
    PoolManager* pool = nullptr;
    void SetUp() override {
        // The base set-up runs first, because targets need the running match it prepares.
        HitPointTest::SetUp();
        GameObject* poolObject = GameObject::Create("Pool");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<PoolManager>();
        pool->m_defaultItems = {{Ref<Prefab>(bullet.get()), 2}};
        poolObject->SetActive(true);
    }
    HitPoint* Wall(Vector3 at, const std::string& id) {
        HitPoint* hp = MakeTarget(at, 100, ExperienceType::Object);
        hp->gameObject()->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        if (!id.empty()) {
            hp->gameObject()->AddComponent<TopDownShooter::PlayerController>()->SetID(id);
        }
        return hp;
    }
    // Takes a body from the pool, loads it while it is inactive and then launches it, so it cannot
    // hit anything with values left from an earlier flight. The ASSERT leaves only this helper,
    // not the test that called it.
    void Fire(const std::string& shooter, float radius, Vector3 from, Vector3 velocity) {
        GameObject* b = pool->GetPoolItem("Rocket");
        ASSERT_NE(b, nullptr);
        b->transform()->SetPosition(from);
        auto* damage = b->GetComponent<Damage>();
        damage->playerID = shooter;
        damage->DamagePower = 10;
        damage->ExplosionRadius = radius;
        b->SetActive(true);
        b->GetComponent<Rigidbody>()->SetVelocity(velocity);
    }
};

TEST_F(ProjectileTest, ExplosiveDirectHitDamagesTwiceAndReturnsToThePool) {
    HitPoint* target = Wall({0, 1, 5}, "");
    HitPoint* near = Wall({2, 1, 5}, "");
    Fire("Hero", 3.f, {0, 1, 0}, {0, 0, 20});
    // At 20 units per second the rocket, 0.2 in radius, meets the wall's face at z 4.5 after about
    // 0.22 s. It moves 0.4 per step, less than the wall's depth of 1, so it cannot skip past it.
    // The second wall stands 2 units aside, clear of the path but within the radius of 3.
    rt.StepSeconds(0.5f);
    EXPECT_EQ(target->CurrentHitPoint(), 80.f) << "its own contact plus the area";
    EXPECT_EQ(near->CurrentHitPoint(), 90.f) << "the area alone";
    EXPECT_EQ(pool->FreeCount("Rocket"), 2u) << "the body went back";
}

}  // namespace
