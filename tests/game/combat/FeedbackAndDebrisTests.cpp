/*
 * Checks what a hit does besides lowering health: blinking, shaking, vibration, thrown fragments,
 * outline flashes and breaking. CombatScene starts a match with the player "Hero"; the fixtures
 * built on it place a target, call ApplyDamage on its HitPoint and read what the components beside
 * it did. The remaining tests need no match and drive one component in a TestRuntime of their own.
 * Timings are counted in fixed steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/PlayerController.h"
#include "game/combat/BreakObject.h"
#include "game/combat/DummyDamage.h"
#include "game/combat/ExplosionController.h"
#include "game/combat/ExplosionItem.h"
#include "game/combat/FlashOnDamage.h"
#include "game/combat/FlashOnDamageListener.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ObjectShaker.h"
#include "game/feedback/VibrationManager.h"
#include "game/progression/DatabaseManager.h"
#include "engine/platform/Vibrator.h"
#include "game/combat/SimplePhysics.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "game/spawning/PoolManager.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
using namespace TopDownShooter;

namespace {

class CombatScene : public ::testing::Test {
protected:
    void SetUp() override {
        manager = GameObject::Create("Managers")->AddComponent<GameplayManager>();
        player = GameObject::Create("Player");
        player->AddComponent<PlayerController>()->SetID("Hero");
        manager->OnSpawnPlayer(player);
        // The match starts at the end of this frame, and HitPoint ignores damage outside a started
        // match, so without this step the hits in the tests would do nothing.
        rt.Step();
    }
    // A member rather than a local of SetUp: it exists before the first object is created and
    // outlives the members of the derived fixtures.
    TestRuntime rt{0.02f};
    GameplayManager* manager = nullptr;
    GameObject* player = nullptr;
};

// ---------------------------------------------------------------- flash

struct HitCounter : FlashOnDamageListener {
    int hits = 0;
    void Hit() override { ++hits; }
};

struct FlashTest : CombatScene {
    HitPoint* hp = nullptr;
    FlashOnDamage* flash = nullptr;
    MeshRenderer* renderer = nullptr;
    HitCounter* listener = nullptr;
    // The position is a parameter because distance from the player, who stays at the origin,
    // decides whether a hit is shown.
    void Make(Vector3 at) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        // Inactive while the components are linked to each other, so none of them wakes up with an
        // empty reference.
        go->SetActive(false);
        hp = go->AddComponent<HitPoint>();
        flash = go->AddComponent<FlashOnDamage>();
        renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::CreateLit(Color::white()));
        flash->BorderRenderers = {Ref<Renderer>(renderer)};
        hp->FlashOnDamage = Ref<FlashOnDamage>(flash);
        listener = go->AddComponent<HitCounter>();
        go->SetActive(true);
        // Visibility is refreshed by a physics step; a hit before it would be judged on stale
        // distance.
        rt.Step();
    }
    // Only exact white counts as lit, so a partly faded emission would read as off.
    bool Lit() { return renderer->material()->GetColor("_EmissionColor") == Color(1, 1, 1, 1); }
};

TEST_F(FlashTest, BlinksOnAndOffThenEndsOff) {
    Make({2, 0, 0});
    hp->ApplyDamage(10, "Hero");
    // Checked with no Step in between: the first blink and the listener call happen inside
    // ApplyDamage.
    EXPECT_TRUE(Lit());
    EXPECT_EQ(listener->hits, 1);
    // Timeline with a curve of 1: on 0.15, off 0.15, on 0.15, off... until 0.6 s.
    std::vector<bool> samples;
    // Sample i is taken at (i + 1) × 0.02 s, so samples[10] is 0.22 s, inside the off phase from
    // 0.15 to 0.30. Forty samples reach 0.8 s, well past the end at 0.6 s.
    for (int i = 0; i < 40; ++i) {
        rt.Step();
        samples.push_back(Lit());
    }
    EXPECT_TRUE(samples[3]) << "still on at 0.08 s";
    EXPECT_FALSE(samples[10]) << "off at 0.22 s";
    EXPECT_TRUE(samples[18]) << "second blink at 0.38 s";
    EXPECT_FALSE(samples[39]) << "ends off";
    EXPECT_FALSE(flash->effectsEnabled());
}

TEST_F(FlashTest, FarTargetsNeitherBlinkNorNotify) {
    // 40 units lies beyond the 30 unit visibility limit, which stops the effects but not the loss
    // of health.
    Make({40, 0, 0});
    hp->ApplyDamage(10, "Hero");
    rt.Step();
    EXPECT_FALSE(Lit());
    EXPECT_EQ(listener->hits, 0);
    EXPECT_EQ(hp->CurrentHitPoint(), 90.f) << "the hit still counts";
}

TEST_F(FlashTest, ShakerJoltsTheParentForFiveFramesAndVibrates) {
    GameObject* crate = GameObject::Create("CrateRoot");
    crate->transform()->SetPosition({2, 0, 0});
    GameObject* managers = GameObject::Create("Vibration");
    managers->AddComponent<VibrationManager>();
    managers->AddComponent<DatabaseManager>();
    Make({2, 0, 0});
    // Keeps the world position, so the target stays at 2, 0, 0 and the later distance check on the
    // parent has a known origin.
    hp->transform()->SetParent(crate->transform(), true);
    auto* shaker = hp->gameObject()->AddComponent<ObjectShaker>();
    rt.Step(2);
    // Drops requests made during set-up, so the single one counted below can only come from the
    // hit.
    Vibrator::ClearRequests();
    hp->ApplyDamage(5, "Hero");
    EXPECT_FLOAT_EQ(shaker->strength(), 0.01f);
    int moving = 0;
    Vector3 last = crate->transform()->position();
    for (int i = 0; i < 10; ++i) {
        // Each frame is compared with the one before, not with the start, so this counts jolts.
        // The crate need not return exactly to its origin; it only has to end within about one
        // strength, 0.01, of it.
        rt.Step();
        Vector3 now = crate->transform()->position();
        if (now != last) ++moving;
        last = now;
    }
    EXPECT_EQ(moving, 5);
    EXPECT_LT(Distance(crate->transform()->position(), {2, 0, 0}), 0.011f);
    ASSERT_EQ(Vibrator::requests().size(), 1u);
    EXPECT_EQ(Vibrator::requests()[0], 30) << "the database's hit-object length";
}

// ---------------------------------------------------------------- debris

struct DebrisTest : CombatScene {
    std::vector<std::shared_ptr<Prefab>> parts;
    // One material serves all six fragment kinds, so a colour written to it shows on every shard.
    std::shared_ptr<Material> shared = Material::CreateLit(Color::white());
    PoolManager* pool = nullptr;
    HitPoint* hp = nullptr;
    ExplosionController* explosion = nullptr;
    void SetUp() override {
        CombatScene::SetUp();
        GameObject* poolObject = GameObject::Create("Pool");
        // The pool stays inactive until its item list is complete, because activation is when it
        // is stocked.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<PoolManager>();
        for (int i = 0; i < 6; ++i) {
            // A local copy, since a lambda cannot capture a data member by name; it also lets the
            // prefab's builder share ownership of the material.
            auto mat = shared;
            parts.push_back(std::make_shared<Prefab>("Shard" + std::to_string(i), [mat](GameObject& g) {
                auto* r = g.AddComponent<MeshRenderer>();
                r->SetSharedMaterial(mat);
                g.AddComponent<SimplePhysics>();
                g.AddComponent<ExplosionItem>()->m_renderer = Ref<Renderer>(r);
            }));
            // Four bodies of six kinds make 24, enough for the 12 fragments of the largest throw
            // tested here.
            pool->m_defaultItems.push_back({Ref<Prefab>(parts.back().get()), 4});
        }
        poolObject->SetActive(true);
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition({3, 0, 0});
        crate->SetActive(false);
        hp = crate->AddComponent<HitPoint>();
        hp->MaxHitPoint = 100;
        explosion = crate->AddComponent<ExplosionController>();
        for (auto& p : parts) explosion->Parts.push_back(Ref<Prefab>(p.get()));
        explosion->Color = Color(1, 0.5f, 0, 1);
        crate->SetActive(true);
    }
};

TEST_F(DebrisTest, FragmentCountsPerHit) {
    struct Case {
        int amount;
        int fragments;
    };
    // fragmentsThrown is a running total, hence the subtraction. The two hits take 60 of 100
    // health, so the crate survives and no death explosion mixes into the counts.
    for (Case c : {Case{10, 2}, Case{50, 3}}) {
        int before = explosion->fragmentsThrown();
        hp->ApplyDamage(c.amount, "Hero");
        EXPECT_EQ(explosion->fragmentsThrown() - before, c.fragments) << c.amount;
    }
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0.5f, 0, 1)) << "the shared material carries the crate's colour";
}

TEST_F(DebrisTest, KillingHitThrowsEveryKindThenTheSmallExplosion) {
    // 150 exceeds the crate's 100 health. Expected are six fragments, one for each entry in Parts,
    // and six more from the small explosion.
    hp->ApplyDamage(150, "Hero");
    EXPECT_EQ(explosion->fragmentsThrown(), 6 + 6);
}

TEST(SimplePhysicsTest, FallsUnderGravityAndLosesLittleSpeed) {
    TestRuntime rt(0.02f);
    GameObject* g = GameObject::Create("Shard");
    auto* body = g->AddComponent<SimplePhysics>();
    // Gravity is off to isolate the drag: the force adds 10 to the speed directly, and one step
    // keeps 0.999 of it, 9.99.
    body->m_gravityScale = 0.f;
    body->AddForce({10, 0, 0});
    rt.Step();
    EXPECT_NEAR(body->m_velocity.x, 10.f * 0.999f, 1e-4);
    body->m_gravityScale = 1.f;
    body->m_velocity = Vector3(0);
    // 50 steps of 0.02 s make one second. Drag over that time costs roughly 0.25 of the 9.81,
    // which the tolerance of 0.3 allows.
    rt.Step(50);
    EXPECT_NEAR(body->m_velocity.y, -9.81f, 0.3f) << "one second of full gravity, a little drag";
    EXPECT_LT(g->transform()->position().y, -4.f);
    // Fragments are reused from a pool, so leftover speed would otherwise add to the next throw.
    g->SetActive(false);
    EXPECT_EQ(body->m_velocity, Vector3(0)) << "a hidden fragment forgets its motion";
}

TEST(DummyDamageTest, OutlineFlashesThenTheSharedMaterialComesBack) {
    TestRuntime rt(0.02f);
    auto base = Material::CreateLit(Color::white(), "Dummy");
    GameObject* dummy = GameObject::Create("Dummy");
    dummy->SetActive(false);
    auto* r = dummy->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(base);
    auto* target = dummy->AddComponent<DummyDamage>();
    target->BorderRenderers = {Ref<Renderer>(r)};
    dummy->SetActive(true);
    target->StartDamageFlash();
    rt.Step();
    // Comparing pointers tells whether the renderer still uses its own copy or is back on the
    // shared material.
    EXPECT_NE(r->sharedMaterial(), base.get()) << "flashing on its own copy";
    EXPECT_GT(r->sharedMaterial()->GetFloat("_OutlineWidth"), 2.f);
    EXPECT_GT(r->sharedMaterial()->GetColor("_Color").r, 0.5f);
    rt.StepSeconds(0.1f);
    target->StartDamageFlash();  // a new hit restarts the fade
    rt.StepSeconds(0.1f);
    // About 0.22 s after the first hit but 0.1 s after the second. A flash is over within 0.2 s,
    // so without the restart the base material would be back by now.
    EXPECT_NE(r->sharedMaterial(), base.get());
    rt.StepSeconds(0.1f);
    EXPECT_EQ(r->sharedMaterial(), base.get());
    EXPECT_EQ(base->GetColor("_Color"), Color::white()) << "the shared material itself never flashed";
}

TEST(BreakObjectTest, BreaksOnTheThirdContact) {
    TestRuntime rt(0.02f);
    // A prefab without a builder is enough, as the test looks for its clone by name only.
    auto broken = std::make_shared<Prefab>("BrokenFence", nullptr);
    GameObject* fence = GameObject::Create("Fence");
    auto* b = fence->AddComponent<BreakObject>();
    b->health = 100.f;
    b->destroyed_ob = Ref<Prefab>(broken.get());
    Ref<GameObject> ref(fence);
    // Two contacts leave 100 - 80 = 20 health; the third brings the total to 120 and breaks the
    // fence. The value is a float on purpose, since std::any gives back only the exact type it was
    // given.
    for (int i = 0; i < 2; ++i) fence->SendMessage("GetBulletDamage", std::any(40.f));
    rt.Step();
    EXPECT_TRUE(ref);
    fence->SendMessage("GetBulletDamage", std::any(40.f));
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(Find("BrokenFence(Clone)"), nullptr);
}

}  // namespace
