/*
 * Runs an installed autopilot on a spawned character and checks what the rest of the game sees of
 * it: the router's stick and aim values, the shooter's state and the character's position. Each
 * test installs the pilot before Spawn, then places enemies or edits ammunition and steps frames,
 * so that a decision can travel through router and shooter. Control comes from the match, so the
 * test that holds back the start expects idle sticks.
 */
#include "CharacterFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/character/Autopilot.h"
#include "game/combat/ShowPlayerWeapons.h"

namespace character_test {
namespace {

class AutopilotTest : public CharacterScene {
protected:
    // The bot gets a body, health and a router but no movement component or shooter, so it serves
    // as a standing target.
    PlayerController* MakeEnemy(const std::string& name, const Vector3& at) {
        GameObject* bot = GameObject::Create(name);
        bot->transform()->SetPosition(at);
        auto* body = bot->AddComponent<CapsuleCollider>();
        body->SetCenter({0, 1, 0});
        bot->AddComponent<HitPoint>();
        return bot->AddComponent<PlayerController>();
    }
};

TEST_F(AutopilotTest, DrivesThePlayersCharacterAndFiresOnlyAtEnemiesInSight) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install();
    Spawn();
    Land();
    // The wall covers y 0 to 4 and stands between the player at the origin and the nearer enemy, 6
    // units away. The other enemy is 10 units away with nothing in between.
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
    EXPECT_GT(glm::dot(aim, engine::Normalized(toEnemy)), 0.95f) << "aims at the ground under the enemy";
    rt.Step(3);
    EXPECT_TRUE(shooter->isShooting()) << "the shooter started a shot from the held fire input";

    // The hidden enemy is still alive after this, so the null target below shows that being alive
    // is not enough without a line of sight.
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
    Weapon rifle = shooter->WeaponData->Weapons[0];
    rifle.WeaponName = "Rifle";
    rifle.BulletId = 2;
    shooter->WeaponData->Weapons.push_back(rifle);
    shooter->WeaponData->Weapons[0].ReloadTime = 0.2f;
    shooter->AddNewWeapon(1);
    shooter->BulletType = {{"Rounds", 0, 20}, {"Heavy", 2, 0}};

    shooter->EntryInHand()->WeaponCurrentBullets = 5;  // under half of 12, nobody in sight
    rt.Step(2);
    EXPECT_TRUE(shooter->PlayerIsReloading()) << "R between fights";
    rt.StepSeconds(0.3f);
    EXPECT_EQ(shooter->RoundsInHand(), 12);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0) << "the pistol still has rounds";

    // With magazine and pocket both empty a reload cannot help, which leaves changing the weapon.
    shooter->EntryInHand()->WeaponCurrentBullets = 0;
    shooter->BulletType[0].BulletInPocket = 0;
    rt.Step(2);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 1) << "the wheel brought the rifle, which has rounds";
    rt.Step(10);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 1) << "and it stays there";
}

TEST_F(AutopilotTest, LetsGoOfEverythingWithoutControl) {
    std::shared_ptr<Autopilot> pilot = Autopilot::Install();
    // The match is not told about the player, so control is never given, although an enemy stands
    // in plain view.
    Spawn({0, 0, 0}, /*startMatch=*/false);
    MakeEnemy("Bot", {0, 0, 6});
    rt.Step(30);
    EXPECT_FALSE(pc->RightStickTouched());
    EXPECT_EQ(pc->GetVerticalValue(), 0.f);
    EXPECT_EQ(pc->GetHorizontalValue(), 0.f);
}

}  // namespace
}  // namespace character_test
