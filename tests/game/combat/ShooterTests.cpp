/*
 * Follows weapons from the trigger to the hit: firing, reloading, picking up, changing and
 * dropping, then muzzle flash, flame and flame damage. MakeCharacter wires a hero whose model
 * plays a small animation; its "SHOOT" event goes through AnimationEventListener to the hero's
 * ShooterController, which takes a bullet from the pool and counts the round. Tests of the firing
 * cycle hold the mouse button and step time, while others call Shoot directly and skip the
 * animation. Time runs in fixed steps of 0.02 s, so the expected moments can be worked out in
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/IBotInput.h"
#include "game/character/MovementCharacterBase.h"
#include "game/character/PlayerController.h"
#include "game/combat/Damage.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/FlameThrower.h"
#include "game/combat/HitPoint.h"
#include "game/combat/Muzzle.h"
#include "game/combat/ParticleDamage.h"
#include "game/combat/PoolBullet.h"
#include "game/combat/ShooterController.h"
#include "game/combat/Weapons.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/EventHandler.h"
#include "game/core/Layers.h"
#include "game/match/GameplayManager.h"
#include "game/spawning/PoolManager.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
using namespace TopDownShooter;

namespace {

// Movement is not under test here: a still character that only carries the animator.
struct StillMovement : MovementCharacterBase {
    float Horizontal() const override { return 0; }
    float Vertical() const override { return 0; }
    float Horizontal2() const override { return 0; }
    float Vertical2() const override { return 0; }
    // True for every threshold: the right stick counts as at rest.
    bool TensionFoRightStickLowerThan(float) const override { return true; }
};

// Idle → Shot on "Shot"; the shot clip releases "SHOOT" 0.1 s in and returns to Idle at its end.
std::shared_ptr<AnimatorController> CharacterAnimations() {
    auto c = std::make_shared<AnimatorController>();
    // "Switch" and "Die" have no transition below, so nothing in this controller uses them up;
    // once set, they stay readable for a test.
    for (const char* t : {"Shot", "Switch", "Die"}) c->AddParameter(t, AnimatorParameterType::Trigger);
    c->AddParameter("Shooting", AnimatorParameterType::Bool);
    c->AddParameter("WeaponType", AnimatorParameterType::Int);
    c->AddParameter("MovementIndex", AnimatorParameterType::Int);
    AnimatorLayer& l = c->AddLayer("Base Layer");
    l.defaultState = "Idle";
    l.states = {{"Idle", 1.f, 1.f, true, {}}, {"Shot", 0.2f, 1.f, false, {{0.1f, "Call", "SHOOT"}}}};
    // The way into Shot needs the trigger. The way back has no condition and waits for the clip's
    // end, at 0.2 s.
    l.transitions = {{"Idle", "Shot", {{"Shot", ConditionMode::If}}}, {"Shot", "Idle", {}, true, 1.f}};
    return c;
}

// Owns the runtime, scripted input, bullet prefab, pool and match manager. The bullet is kept here
// for the whole test because weapons and pool refer to it through a Ref made from the raw pointer.
class ShooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_shared<ScriptedInputBackend>();
        Input::SetBackend(input);
        // Runs for each bullet made, so every copy is linked to its own body and pool component
        // and not to those of another bullet.
        bullet = std::make_shared<Prefab>("Bullet", [](GameObject& g) {
            g.AddComponent<SphereCollider>()->SetRadius(0.1f);
            auto* body = g.AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            auto* pooled = g.AddComponent<PoolBullet>();
            pooled->m_rigidbody = Ref<Rigidbody>(body);
            auto* d = g.AddComponent<Damage>();
            // The bullet belongs to the pool and is used again, so a hit must not destroy it.
            d->AutoDestroy = false;
            d->m_poolBullet = Ref<PoolBullet>(pooled);
        });
        GameObject* poolObject = GameObject::Create("Pool");
        // Switched off until the list is filled in; the pool makes its four bullets when it
        // becomes active. The tests count from those four: FreeCount 4 means nothing was fired.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<PoolManager>();
        pool->m_defaultItems = {{Ref<Prefab>(bullet.get()), 4}};
        poolObject->SetActive(true);
        manager = GameObject::Create("Managers")->AddComponent<GameplayManager>();
    }

    Weapon MakeWeapon(const std::string& name, int magazine, float fireRate, int bulletId) {
        Weapon w;
        w.WeaponName = name;
        w.WeaponClass = Weapon::WeaponType::Rifle;
        w.WeaponMagazine = magazine;
        w.FireRate = fireRate;
        w.ReloadTime = 0.5f;
        // Names the kind of ammunition. It is matched with the ids in the shooter's BulletType, 1
        // for rifle rounds and 2 for shells, not with a position in that list.
        w.BulletId = bulletId;
        w.Bullet = Ref<Prefab>(bullet.get());
        w.Damage = 10;
        w.BulletSpeed = 50.f;
        return w;
    }

    // A start weapon of -1 means empty hands; other values are positions in weapons. The hero
    // stays inactive while it is put together, since its components start up on activation and
    // need their references by then.
    ShooterController* MakeCharacter(int startWeapon, std::vector<Weapon> weapons) {
        GameObject* hero = GameObject::Create("Hero");
        hero->SetActive(false);
        auto* controller = hero->AddComponent<PlayerController>();
        controller->SetID("Hero");
        auto* movement = hero->AddComponent<StillMovement>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(hero->transform(), false);
        auto* animator = model->AddComponent<Animator>();
        animator->controller = CharacterAnimations();
        // Stands on the model beside the animator, where the clip's event arrives, and passes it
        // on to the hero, where the shooter is.
        model->AddComponent<AnimationEventListener>()->m_sender = Ref<GameObject>(hero);
        movement->PlayerAnimator = Ref<Animator>(animator);
        controller->MovCharController = Ref<MovementCharacterBase>(movement);
        GameObject* muzzlePoint = GameObject::Create("BulletPoint");
        muzzlePoint->transform()->SetParent(hero->transform(), false);
        muzzlePoint->transform()->SetLocalPosition({0, 1, 1});
        auto* data = hero->AddComponent<FireWeaponData>();
        data->Weapons = std::move(weapons);
        auto* shooter = hero->AddComponent<ShooterController>();
        shooter->StartWeaponIndex = startWeapon;
        shooter->WeaponData = Ref<FireWeaponData>(data);
        shooter->PlayerController = Ref<PlayerController>(controller);
        shooter->BulletPoint = Ref<Transform>(muzzlePoint->transform());
        // Name, id and rounds in the pocket. Pockets start empty, so a test that wants to reload
        // has to fill them first.
        shooter->BulletType = {{"rifle rounds", 1, 0}, {"shells", 2, 0}};
        // Controller and shooter refer to each other, so this half can only be set once both
        // exist.
        controller->ShooterController = Ref<ShooterController>(shooter);
        hero->SetActive(true);
        return shooter;
    }
    void StartMatch(ShooterController* shooter) {
        manager->OnSpawnPlayer(shooter->gameObject());
        rt.Step();
    }
    void HoldFire(bool held) { input->SetMouseButton(1, held); }

    TestRuntime rt{0.02f};
    std::shared_ptr<ScriptedInputBackend> input;
    std::shared_ptr<Prefab> bullet;
    PoolManager* pool = nullptr;
    GameplayManager* manager = nullptr;
};

// A bot's brain, as far as the shooter can tell.
struct FakeBrain : Component, IBotInput {
    float GetHorizontalValue() override { return 0; }
    float GetVerticalValue() override { return 0; }
    float GetHorizontal2Value() override { return 0; }
    float GetVertical2Value() override { return 0; }
    Vector3 GetMouseDirection() override { return Vector3(0); }
    bool RightStickTouched() override { return true; }
};

TEST_F(ShooterTest, OnlyThePlayersShooterFeedsTheHud) {
    std::vector<std::string> heard;
    // Hears the name of every event. Set before the character is built, because the first weapon
    // is announced during activation.
    EventHandler::SetTraceListener([&](const std::string& n, bool) { heard.push_back(n); });
    ShooterController* player = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "PLAYER_WEAPON_BULLETS"), 1);
    // Drops what the player's shooter announced, so the counts below belong to the bot alone.
    heard.clear();
    // The same character with a bot brain beside its router.
    GameObject* bot = GameObject::Create("BotHost");
    bot->SetActive(false);
    bot->AddComponent<FakeBrain>();
    auto* data = bot->AddComponent<FireWeaponData>();
    data->Weapons = {MakeWeapon("rifle", 30, 0.5f, 1)};
    auto* botShooter = bot->AddComponent<ShooterController>();
    botShooter->WeaponData = Ref<FireWeaponData>(data);
    bot->SetActive(true);
    botShooter->Shoot();
    // Must be taken off before the test ends: the listener holds a reference to the local heard.
    EventHandler::SetTraceListener(nullptr);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "PLAYER_WEAPON_BULLETS"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "PLAYER_WEAPON_ICON"), 0);
    EXPECT_EQ(botShooter->EntryInHand()->WeaponCurrentBullets, 29) << "the bot still counts its own rounds";
    (void)player;
}

TEST_F(ShooterTest, HandsCannotFireAndPublishNothing) {
    std::vector<std::string> heard;
    EventHandler::SetTraceListener([&](const std::string& n, bool) { heard.push_back(n); });
    ShooterController* s = MakeCharacter(-1, {MakeWeapon("rifle", 30, 0.5f, 1)});
    EventHandler::SetTraceListener(nullptr);
    EXPECT_EQ(s->CurrentDbWeaponIndex, -1);
    EXPECT_TRUE(s->WeaponsBullets.empty());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "PLAYER_WEAPON_BULLETS"), 0);
    HoldFire(true);
    // 30 steps are 0.6 s with the button held, time enough for a shot to leave if there were a
    // weapon. All four bullets are still in the pool.
    rt.Step(30);
    EXPECT_FALSE(s->isShooting());
    EXPECT_EQ(pool->FreeCount("Bullet"), 4u);
}

TEST_F(ShooterTest, FiringCycleWaitsForTheReleaseThenTheFireRate) {
    ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    StartMatch(s);
    std::vector<float> releases;
    int lastCount = s->EntryInHand()->WeaponCurrentBullets;
    HoldFire(true);
    // 2.4 s of held fire. With releases 0.6 s apart that is room for about four, and the test asks
    // for three.
    for (int i = 0; i < 120; ++i) {
        rt.Step();
        int count = s->EntryInHand()->WeaponCurrentBullets;
        if (count != lastCount) releases.push_back(Time::time());
        lastCount = count;
    }
    // The gaps measured next may be off by one 0.02 s frame plus rounding, as a release is only
    // seen after the step in which it happens.
    ASSERT_GE(releases.size(), 3u);
    // Release 0.1 s after the start, then 0.5 s of cooldown before the next start.
    for (size_t i = 1; i < releases.size(); ++i) EXPECT_NEAR(releases[i] - releases[i - 1], 0.6f, 0.021f) << i;
    // The list holds moments at which the count changed, so this equality also shows that each
    // release costs exactly one round.
    EXPECT_EQ(s->EntryInHand()->WeaponCurrentBullets, 30 - static_cast<int>(releases.size()));
}

TEST_F(ShooterTest, ShotWithoutTheAnimationReleaseNeverLeaves) {
    ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    auto* relay = s->gameObject()->GetComponentInChildren<AnimationEventListener>();
    relay->m_sender.reset();  // its "SHOOT" now goes global and no shooter hears it
    HoldFire(true);
    // 1.2 s, twice the normal time from one release to the next. The shot has begun and stays
    // pending: the round is taken at the release and not at the start.
    rt.Step(60);
    EXPECT_TRUE(s->isShooting());
    EXPECT_EQ(s->EntryInHand()->WeaponCurrentBullets, 30);
}

TEST_F(ShooterTest, ReleaseOnAnEmptyMagazineSendsNothingAndKeepsTheCountAtZero) {
    ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    s->EntryInHand()->WeaponCurrentBullets = 0;
    // A number no announcement would carry here, so even an announced 0 would be noticed.
    int announced = 99;
    struct Sink {
        int* out;
        void On(int v) { *out = v; }
    } sink{&announced};
    // Registered after the character is complete, so the count announced at start-up does not
    // reach the sink.
    EventHandler::RegisterEvent("PLAYER_WEAPON_BULLETS", &sink, &Sink::On);
    s->Shoot();
    EXPECT_EQ(s->EntryInHand()->WeaponCurrentBullets, 0);
    EXPECT_EQ(announced, 99) << "no new count";
    EXPECT_EQ(pool->FreeCount("Bullet"), 4u) << "no projectile left the pool";
    EXPECT_FALSE(s->isShooting());
}

TEST_F(ShooterTest, ProjectileCarriesTheShooterAndTheWeapon) {
    Weapon rocket = MakeWeapon("launcher", 4, 1.f, 2);
    rocket.ExplosionRadius = 3.f;
    rocket.Damage = 40;
    ShooterController* s = MakeCharacter(0, {rocket});
    s->Shoot();
    // The push acts in the physics step, so the bullet has no speed to measure before time has
    // moved.
    rt.Step(3);
    EXPECT_EQ(pool->FreeCount("Bullet"), 3u);
    // The shot one is the active one.
    Damage* flying = nullptr;
    // One bullet is in flight and the pooled ones are inactive, so the last object found is the
    // only one.
    for (Damage* d : FindObjectsOfType<Damage>()) flying = d;
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->playerID, "Hero");
    EXPECT_EQ(flying->DamagePower, 40);
    EXPECT_EQ(flying->ExplosionRadius, 3.f);
    // A force over one 0.02 s step on a body of mass 1: 50 × 0.02 = 1 unit per second, along the muzzle.
    EXPECT_NEAR(flying->GetComponent<Rigidbody>()->velocity().z, 1.f, 0.05f);
}

TEST_F(ShooterTest, ReloadArithmetic) {
    struct Case {
        int inMagazine, inPocket, expectMagazine, expectPocket;
    };
    // The magazine takes what is missing or what the pocket has, whichever is less. 10 of 30 lacks
    // 20: a pocket of 3 gives 13 and 0, a pocket of 50 gives 30 and 30.
    for (Case c : {Case{10, 3, 13, 0}, Case{10, 50, 30, 30}}) {
        ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
        s->EntryInHand()->WeaponCurrentBullets = c.inMagazine;
        s->BulletType[0].BulletInPocket = c.inPocket;
        s->ReloadWeapon();
        EXPECT_TRUE(s->PlayerIsReloading());
        // Just past the 0.5 s ReloadTime that MakeWeapon sets. The rounds are checked after this
        // wait, when the reload is over.
        rt.StepSeconds(0.6f);
        EXPECT_FALSE(s->PlayerIsReloading());
        EXPECT_EQ(s->EntryInHand()->WeaponCurrentBullets, c.expectMagazine);
        EXPECT_EQ(s->BulletType[0].BulletInPocket, c.expectPocket);
        Destroy(s->gameObject());
        rt.Step();
    }
}

TEST_F(ShooterTest, EmptyPocketMeansNoReload) {
    ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    // MakeCharacter leaves the pockets at 0, so the reload is refused at once, and a log line says
    // why.
    s->ReloadWeapon();
    EXPECT_FALSE(s->PlayerIsReloading());
    EXPECT_TRUE(rt.log().Contains("No bullets"));
}

TEST_F(ShooterTest, SlotLimitsAndPickUps) {
    ShooterController* s = MakeCharacter(
        -1, {MakeWeapon("rifle", 30, 0.5f, 1), MakeWeapon("pistol", 12, 0.3f, 1), MakeWeapon("shotgun", 8, 1.f, 2)});
    // The first argument is the place in the weapon list, the second the rounds that come with it:
    // 50 is cut to the pistol's magazine of 12.
    EXPECT_TRUE(s->AddWeaponWhitBullets(1, 50));
    EXPECT_EQ(s->CurrentDbWeaponIndex, 1) << "picked up with empty hands: in hand";
    EXPECT_EQ(s->EntryInHand()->WeaponCurrentBullets, 12) << "rounds cut to the magazine";
    // A negative amount counts as none, so the rifle lies in its slot with 0 rounds.
    EXPECT_TRUE(s->AddWeaponWhitBullets(0, -5));
    EXPECT_EQ(s->CurrentDbWeaponIndex, 1) << "holding a weapon: the new one only fills a slot";
    EXPECT_EQ(s->WeaponsBullets[1].WeaponCurrentBullets, 0);
    // Two weapons are carried already, so a third pick-up is refused. ChangeWeapons does not ask
    // about that limit, as the next call shows.
    EXPECT_FALSE(s->AddWeaponWhitBullets(2, 8));
    EXPECT_TRUE(rt.log().Contains("Maximo number of weapons you can carry"));
    s->ChangeWeapons(2);
    EXPECT_EQ(s->WeaponsBullets.size(), 3u) << "equipping adds beyond the limit";
    EXPECT_FALSE(s->AddBullet(7, 10));
    // Looked up by id: 2 is the second entry, at index 1. No entry has the id 7, so that call
    // changed nothing and returned false.
    EXPECT_TRUE(s->AddBullet(2, 10));
    EXPECT_EQ(s->BulletType[1].BulletInPocket, 10);
}

TEST_F(ShooterTest, ChangingToTheWeaponInHandDoesNothing) {
    ShooterController* s = MakeCharacter(0, {MakeWeapon("rifle", 30, 0.5f, 1)});
    auto* animator = s->PlayerController->MovCharController->PlayerAnimator.get();
    // Equipping the first weapon may have set the trigger, and no transition here uses it up, so
    // it is cleared before the change under test.
    animator->ResetTrigger("Switch");
    s->ChangeWeapons(0);
    EXPECT_FALSE(animator->GetTrigger("Switch"));
    // Going to empty hands is a real change: the animator is told to switch, and WeaponType
    // becomes 0.
    s->ChangeWeapons(-1);
    EXPECT_TRUE(animator->GetTrigger("Switch"));
    EXPECT_EQ(animator->GetInteger("WeaponType"), 0);
}

// Each weapon brings its own muzzle flash at the muzzle point; the one of the
// weapon that leaves the hand goes with it.
TEST_F(ShooterTest, EveryWeaponChangeLeavesOneMuzzleFlash) {
    auto flash = std::make_shared<Prefab>("Flash", [](GameObject& g) { g.AddComponent<Muzzle>(); });
    Weapon rifle = MakeWeapon("rifle", 30, 0.5f, 1), pistol = MakeWeapon("pistol", 12, 0.3f, 1);
    rifle.MuzzleEffect = pistol.MuzzleEffect = Ref<Prefab>(flash.get());
    ShooterController* s = MakeCharacter(0, {rifle, pistol});
    rt.Step();
    // Covers weapon to weapon both ways, weapon to empty hands and empty hands to weapon. A flash
    // that was not removed would show as a count of 2, or of 1 with empty hands.
    for (int i : {1, 0, 1, -1, 0, 1}) {
        s->ChangeWeapons(i);
        rt.Step();  // a destroyed object goes at the end of the frame
        const size_t flashes = FindObjectsOfType<Muzzle>().size();
        EXPECT_EQ(flashes, i < 0 ? 0u : 1u) << "after changing to weapon " << i;
    }
}

TEST_F(ShooterTest, DroppedWeaponLiesAheadWithItsRoundsAndWaitsBeforeItCanBeTaken) {
    Weapon rifle = MakeWeapon("rifle", 30, 0.5f, 1);
    auto drop = std::make_shared<Prefab>("RifleDrop", [](GameObject& g) {
        // WeaponIndex 0 is the rifle's place in the hero's weapon list, which ties the pick-up to
        // the weapon it came from.
        g.AddComponent<BoxCollider>()->SetIsTrigger(true);
        g.AddComponent<Weapons>()->WeaponIndex = 0;
    });
    rifle.WeaponDrop = Ref<Prefab>(drop.get());
    ShooterController* s = MakeCharacter(0, {rifle});
    // Neither full nor empty, so the pick-up can only have 17 by taking over the count from the
    // hand.
    s->EntryInHand()->WeaponCurrentBullets = 17;
    s->DropWeapon();
    EXPECT_EQ(s->CurrentDbWeaponIndex, -1);
    EXPECT_TRUE(s->WeaponsBullets.empty());
    // Copies of a prefab are named with "(Clone)" behind the prefab's name. The hero stands
    // unturned at the origin, so one unit ahead is z = 1.
    GameObject* pickup = Find("RifleDrop(Clone)");
    ASSERT_NE(pickup, nullptr);
    EXPECT_NEAR(pickup->transform()->position().z, 1.f, 1e-4) << "one unit ahead";
    EXPECT_EQ(pickup->GetComponent<Weapons>()->WeaponBulletAmount, 17);
    rt.Step();
    // The pick-up appears within reach of the one who dropped it. Marked as taken for its first
    // moments, it does not go straight back into the hand; after 1.1 s it is free.
    EXPECT_TRUE(pickup->GetComponent<Weapons>()->isTaken()) << "not takeable at once";
    rt.StepSeconds(1.1f);
    EXPECT_FALSE(pickup->GetComponent<Weapons>()->isTaken());
}

TEST(MuzzleTest, FadesFromShotColourAndSkipsTheFirstEnable) {
    TestRuntime rt(0.02f);
    GameObject* flash = GameObject::Create("Flash");
    // The mesh has to be there before the muzzle is first enabled, so the object is built switched
    // off.
    flash->SetActive(false);
    flash->AddComponent<MeshFilter>()->SetMesh(Primitives::Create(PrimitiveType::Quad));
    auto* muzzle = flash->AddComponent<Muzzle>();
    flash->SetActive(true);
    rt.Step();
    // Reads the first vertex colour afresh on each call, because the fade works by changing the
    // mesh's colours. Black stands for no flash.
    auto colour = [&] { return flash->GetComponent<MeshFilter>()->mesh()->colors().front(); };
    EXPECT_EQ(colour(), Color(0, 0, 0, 1)) << "no flash at creation";
    muzzle->Play();
    rt.Step();
    EXPECT_GT(colour().r, 0.7f);
    rt.Step(2);  // 0.05 s after the shot
    muzzle->Play();
    rt.Step();
    EXPECT_GT(colour().r, 0.7f) << "a second shot restarts the fade";
    rt.StepSeconds(0.15f);
    EXPECT_EQ(colour(), Color(0, 0, 0, 1));
    // Off and on again, with no call to Play: from the second time on, enabling starts the flash
    // by itself.
    flash->SetActive(false);
    flash->SetActive(true);
    rt.Step();
    EXPECT_GT(colour().r, 0.7f) << "later enablings flash";
}

TEST(FlameThrowerTest, OneContinuousFlameThatGoesOutASecondAfterTheLastShot) {
    TestRuntime rt(0.02f);
    GameObject* gun = GameObject::Create("Flamer");
    GameObject* flameObject = GameObject::Create("Flame");
    flameObject->transform()->SetParent(gun->transform(), false);
    auto* particles = flameObject->AddComponent<ParticleSystem>();
    auto* flame = gun->AddComponent<FlameThrower>();
    flame->m_particle = Ref<ParticleSystem>(particles);
    rt.Step();
    EXPECT_FALSE(flameObject->activeSelf());
    // Four calls 0.5 s apart cover 2 s, longer than one call lasts, so the flame only stays on
    // because each call starts the second anew.
    for (int i = 0; i < 4; ++i) {
        flame->Activate(true);
        rt.StepSeconds(0.5f);
        EXPECT_TRUE(flame->IsActive);
        EXPECT_TRUE(flameObject->activeSelf());
    }
    // The last call was 0.5 s before this point; 0.6 s more makes 1.1 s.
    rt.StepSeconds(0.6f);
    EXPECT_FALSE(flame->IsActive) << "out one second after the last shot";
}

TEST(FlameThrowerTest, SoundFadesOutThenStopsAndARestartEndsTheFadeFirst) {
    TestRuntime rt(0.02f);
    GameObject* gun = GameObject::Create("Flamer");
    // One second of sound at a constant level. The source gets only the raw pointer, so this
    // variable has to live as long as the source plays.
    auto clip = AudioClip::Create("loop", std::vector<float>(44100, 0.1f), 1, 44100);
    auto* sound = gun->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->clip = clip.get();
    auto* flame = gun->AddComponent<FlameThrower>();
    flame->m_audioSource = Ref<AudioSource>(sound);
    rt.Step();
    flame->Activate(true);
    EXPECT_TRUE(sound->isPlaying());
    flame->Activate(false);
    // 0.04 s into a fade of 0.1 s. The four steps further down bring it to 0.12 s, past the end.
    rt.Step(2);
    EXPECT_GT(sound->volume, 0.f);
    EXPECT_LT(sound->volume, 1.f) << "fading";
    rt.Step(4);
    EXPECT_FALSE(sound->isPlaying()) << "stopped when the 0.1 s fade completed";
    flame->Activate(true);
    flame->Activate(false);
    // One frame into the second fade, so the restart meets a fade that is still running.
    rt.Step();
    flame->Activate(true);  // during the fade: the fade is completed, then the sound starts again
    EXPECT_EQ(sound->volume, 1.f);
    EXPECT_TRUE(sound->isPlaying());
    // 0.2 s, well past the moment at which the interrupted fade would have stopped the sound.
    rt.Step(10);
    EXPECT_TRUE(sound->isPlaying()) << "the old fade no longer stops it";
}

TEST_F(ShooterTest, FlameHurtsOnlyTargetsOnTheHurtableLayers) {
    ShooterController* s = MakeCharacter(-1, {});
    StartMatch(s);
    GameObject* flameObject = GameObject::Create("Flame");
    // Set up as the hero's flame: ParticleDamage on the same object gets its strength of 5 and its
    // owner from here.
    auto* damage = flameObject->AddComponent<Damage>();
    damage->AutoDestroy = false;
    damage->DamagePower = 5;
    damage->playerID = "Hero";
    auto* pd = flameObject->AddComponent<ParticleDamage>();
    struct Case {
        int layer;
        float expectedHealth;
    };
    using game::Layers;
    for (Case c : {Case{Layers::Player, 95}, Case{Layers::Bots, 95}, Case{Layers::DamageableScenery, 95},
                   Case{Layers::Hurtable, 95}, Case{Layers::Ground, 100}, Case{0, 100}}) {
        GameObject* target = GameObject::Create("Target");
        // Only the object that is hit gets the layer. The health sits on a child added afterwards,
        // so the check goes by the object hit and the health is looked up below it.
        target->SetLayer(c.layer);
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(target->transform(), false);
        auto* hp = body->AddComponent<HitPoint>();
        // Called directly in place of simulated particles: one contact per target, so 100 becomes
        // 95 or stays 100.
        pd->OnParticleCollision(*target);
        EXPECT_EQ(hp->CurrentHitPoint(), c.expectedHealth) << "layer " << c.layer;
    }
}

}  // namespace
