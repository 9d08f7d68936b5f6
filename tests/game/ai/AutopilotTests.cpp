/*
 * Runs the autopilot against a real player character and checks what it does through the
 * controller: where it aims, when it fires, reloads or changes weapon, and where it walks. Each
 * test installs the pilot before spawning the character, then places enemies, walls or ammunition
 * and steps frames, because decisions show up only as frames pass. Results are read from the pilot
 * (target, waypoint, cover) and from the controller and shooter it drives. The parameterised tests
 * repeat the same scene for several skills and take their limits from the skill's own profile.
 */
#include "game/character/CharacterFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include <algorithm>
#include "game/ai/Autopilot.h"
#include "game/combat/Bullets.h"
#include "game/combat/ShowPlayerWeapons.h"

namespace character_test {
namespace {

class AutopilotTest : public CharacterScene {
protected:
    // Builds a standing target from a collider, hit points and a controller. Nothing here gives it
    // input, so a test can rely on where it was put.
    PlayerController* MakeEnemy(const std::string& name, const Vector3& at) {
        GameObject* bot = GameObject::Create(name);
        bot->transform()->SetPosition(at);
        auto* body = bot->AddComponent<CapsuleCollider>();
        // Lifts the capsule's centre one unit above the object's origin, so positions can be given
        // at ground height.
        body->SetCenter({0, 1, 0});
        bot->AddComponent<HitPoint>();
        return bot->AddComponent<PlayerController>();
    }
};

TEST_F(AutopilotTest, DrivesThePlayersCharacterAndFiresOnlyAtEnemiesInSight) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install();
    // Targeting alone: no reaction time, no wander of the aim.
    pilot->profile.reactionSeconds = 0.f;
    pilot->profile.aimError = 0.f;
    Spawn();
    Land();
    // Stands between the origin and the enemy at z -6, and leaves the one at z 10 in plain view.
    MakeBox("Wall", {0, 2, -3}, {40, 4, 0.5f});
    PlayerController* hidden = MakeEnemy("Behind the wall", {0, 0, -6});
    PlayerController* visible = MakeEnemy("In the open", {0, 0, 10});
    rt.Step(3);
    EXPECT_EQ(pilot->target(), visible) << "the nearer one is behind the wall";
    EXPECT_NE(pilot->target(), hidden);
    EXPECT_TRUE(pc->RightStickTouched());
    const Vector3 aim = engine::Normalized(pc->GetMouseDirection());
    Vector3 toEnemy = visible->transform()->position() - player->transform()->position();
    toEnemy.y = 0.f;
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0.95
    // allows about 18 degrees. Height was removed above because only the direction along the
    // ground matters.
    EXPECT_GT(glm::dot(aim, engine::Normalized(toEnemy)), 0.95f) << "aims at the ground under the enemy";
    rt.Step(3);
    EXPECT_TRUE(shooter->isShooting()) << "the shooter started a shot from the held fire input";

    // Far more damage than the enemy should survive. The other enemy is still alive but behind the
    // wall, so no target may remain.
    visible->GetComponent<HitPoint>()->ApplyDamage(1000, pc->ID());
    rt.Step(2);
    EXPECT_EQ(pilot->target(), nullptr);
    EXPECT_FALSE(pc->RightStickTouched());

    const Vector3 start = player->transform()->position();
    rt.StepSeconds(3.f);
    EXPECT_GT(engine::Distance(player->transform()->position(), start), 3.f) << "walks the arena on its own";
    EXPECT_GT(pilot->framesFiring(), 0u);
}

TEST_F(AutopilotTest, ReloadsBetweenFightsAndTurnsToAnotherWeaponWhenOutOfRounds) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install();
    Spawn();
    Land();
    GameObject::Create("WeaponBar")->AddComponent<ShowPlayerWeapons>();  // the HUD list takes the wheel
    // A copy, so the new name and bullet id leave the pistol's entry as it was.
    Weapon rifle = shooter->WeaponData->Weapons[0];
    rifle.WeaponName = "Rifle";
    rifle.BulletId = 2;
    shooter->WeaponData->Weapons.push_back(rifle);
    shooter->WeaponData->Weapons[0].ReloadTime = 0.2f;
    shooter->AddNewWeapon(1);
    // Name, bullet id, rounds in the pocket. The rifle's id 2 has none in reserve, so it can count
    // only on what is loaded.
    shooter->BulletType = {{"Rounds", 0, 20}, {"Heavy", 2, 0}};

    shooter->EntryInHand()->WeaponCurrentBullets = 5;  // under half of 12, nobody in sight
    rt.Step(2);
    EXPECT_TRUE(shooter->PlayerIsReloading()) << "R between fights";
    rt.StepSeconds(0.3f);
    // From 5 to a full 12 takes 7 rounds, which the 20 in the pocket cover.
    EXPECT_EQ(shooter->RoundsInHand(), 12);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0) << "the pistol still has rounds";

    // Magazine and pocket must both be empty; with rounds left in the pocket a reload would do and
    // there would be no reason to switch.
    shooter->EntryInHand()->WeaponCurrentBullets = 0;
    shooter->BulletType[0].BulletInPocket = 0;
    rt.Step(2);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 1) << "the wheel brought the rifle, which has rounds";
    // More frames with the pistol still empty, to catch a pilot that keeps turning the wheel.
    rt.Step(10);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 1) << "and it stays there";
}

TEST_F(AutopilotTest, LetsGoOfEverythingWithoutControl) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install();
    // The match has not started, so the character is not under control. The enemy in the open
    // gives the pilot a reason to act, which makes the untouched sticks mean something.
    Spawn({0, 0, 0}, /*startMatch=*/false);
    MakeEnemy("Bot", {0, 0, 6});
    rt.Step(30);
    EXPECT_FALSE(pc->RightStickTouched());
    EXPECT_EQ(pc->GetVerticalValue(), 0.f);
    EXPECT_EQ(pc->GetHorizontalValue(), 0.f);
}

// Reaction and aim set the skill apart: how long an enemy stays in sight
// before the first shot, and how far off the aim point wanders.
}  // namespace
}  // namespace character_test

namespace TopDownShooter {
// The skill by its name in the test list.
void PrintTo(Autopilot::Skill skill, std::ostream* out) { *out << Autopilot::SkillName(skill); }
}  // namespace TopDownShooter

namespace character_test {
namespace {

// Inherits the scene and MakeEnemy, and adds the skill as the test parameter.
class AutopilotSkillTest : public AutopilotTest, public ::testing::WithParamInterface<Autopilot::Skill> {};

TEST_P(AutopilotSkillTest, ReactsAfterItsReactionTimeAndAimsWithinItsError) {
    {
        const Autopilot::Skill skill = GetParam();
        std::shared_ptr<Autopilot> pilot = Autopilot::Install(skill);
        const Autopilot::SkillProfile profile = Autopilot::ProfileOf(skill);
        Spawn();
        Land();
        MakeEnemy("Target", {0, 0, 12});
        float seen = 0.f;
        ASSERT_TRUE(rt.StepUntil([&] { return pilot->target() != nullptr; }, 60));
        // Negative means no shot yet; the loop stops at the first frame with the stick touched.
        float firstShot = -1.f;
        for (int frame = 0; frame < 120 && firstShot < 0.f; ++frame) {
            rt.Step(1);
            // Counting starts with the frame after the target was found, so the sum can fall
            // slightly short of the real time in sight. The 0.02 below allows for that: a reaction
            // time of 0.3 s would accept 0.28 to 0.45.
            seen += engine::Time::deltaTime();
            if (pc->RightStickTouched()) firstShot = seen;
        }
        ASSERT_GE(firstShot, 0.f) << "it fires in the end";
        EXPECT_GE(firstShot, profile.reactionSeconds - 0.02f);
        EXPECT_LE(firstShot, profile.reactionSeconds + 0.15f);

        // The aim stays on the enemy's side, within the skill's error around it.
        float worst = 0.f;
        for (int frame = 0; frame < 120; ++frame) {
            rt.Step(1);
            // Frames without a target or without aiming have no miss to measure.
            if (!pc->RightStickTouched() || !pilot->target()) continue;
            Vector3 toEnemy = pilot->target()->transform()->position() - player->transform()->position();
            toEnemy.y = 0.f;
            const Vector3 aim = engine::Normalized(pc->GetMouseDirection());
            // The sine of the angle times the distance is how far the aim line passes from the
            // enemy: 5 degrees off at 12 units misses by about 1.05. The clamp matters because
            // rounding can push the dot product just past 1, where acos returns NaN.
            const float off = std::sin(std::acos(std::clamp(glm::dot(aim, engine::Normalized(toEnemy)), -1.f, 1.f))) *
                              engine::Magnitude(toEnemy);
            worst = std::max(worst, off);
        }
        EXPECT_LE(worst, profile.aimError + 0.3f) << "sideways miss at the enemy's distance";
    }
}

TEST_P(AutopilotSkillTest, HurtItFallsBackBehindAWallUnlessItIsANewcomer) {
    {
        const Autopilot::Skill skill = GetParam();
        std::shared_ptr<Autopilot> pilot = Autopilot::Install(skill);
        Spawn();
        Land();
        MakeBox("Pillar", {4, 2, 3}, {2, 4, 2});
        PlayerController* enemy = MakeEnemy("Shooter", {0, 0, 12});
        // A fifth of full health, low enough to make the skills that use cover look for it.
        hp->SetCurrentHitPoint(0.2f * hp->MaxHitPoint);
        rt.Step(5);
        // This skill fights on when hurt, so its run ends here; the checks below need a cover
        // spot.
        if (skill == Autopilot::Skill::Newcomer) {
            EXPECT_FALSE(pilot->takingCover());
            return;
        }
        ASSERT_TRUE(pilot->takingCover());
        // The spot it heads for is out of the enemy's sight.
        const Vector3 eye = enemy->transform()->position() + Vector3(0, 1.2f, 0);
        const Vector3 spot = pilot->waypoint() + Vector3(0, 1.2f, 0);
        engine::RaycastHit hit;
        // Both ends are raised by 1.2, so the ray runs level at body height rather than along the
        // floor. Its length stops at the spot, so a wall further on cannot pass for cover.
        EXPECT_TRUE(engine::Physics::Raycast(engine::Ray(eye, spot - eye), engine::Distance(eye, spot),
                                             engine::Physics::DefaultRaycastLayers, &hit));
    }
}

// Each parameterised test runs once per skill. The last argument names the runs, and GoogleTest
// accepts only letters, digits and underscores there, so skill names must keep to those.
INSTANTIATE_TEST_SUITE_P(Skills, AutopilotSkillTest,
                         ::testing::Values(Autopilot::Skill::Newcomer, Autopilot::Skill::Average,
                                           Autopilot::Skill::Expert),
                         [](const auto& info) { return std::string(Autopilot::SkillName(info.param)); });

TEST_F(AutopilotTest, OutOfRoundsItFetchesTheAmmunitionOfItsWeapon) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install(Autopilot::Skill::Average);
    Spawn();
    Land();
    shooter->WeaponData->Weapons[0].WeaponMagazine = 10;
    shooter->WeaponData->Weapons[0].BulletId = 1;
    // Only 3 rounds of id 1 are in reserve for the weapon in hand; the 50 of id 2 do not fit it
    // and must not count.
    shooter->BulletType = {{"Rounds", 1, 3}, {"Heavy", 2, 50}};
    rt.Step(2);
    ASSERT_NE(shooter->EntryInHand(), nullptr);
    shooter->EntryInHand()->WeaponCurrentBullets = 2;
    GameObject* heavy = GameObject::Create("Heavy box");
    heavy->transform()->SetPosition({3, 0, 3});
    heavy->AddComponent<Bullets>()->BulletId = 2;
    GameObject* light = GameObject::Create("Light box");
    // About 12 units from the origin against 4.2 for the heavy box, so a pilot that picked by
    // distance alone would go to the wrong one.
    light->transform()->SetPosition({-8, 0, 9});
    light->AddComponent<Bullets>()->BulletId = 1;
    rt.StepSeconds(1.2f);
    EXPECT_TRUE(pilot->fetchingAmmo());
    EXPECT_LT(engine::Distance(pilot->waypoint(), Vector3(-8, 0, 9)), 0.1f)
        << "the box of its own rounds, not the nearer one";
}

}  // namespace
}  // namespace character_test
