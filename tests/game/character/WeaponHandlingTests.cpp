// The weapon loop as a player meets it: G, walking onto pick-ups, the number
// keys and the wheel, and the trigger on an empty magazine, through the real
// character, its input router and its shooter.
#include <algorithm>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "game/combat/Bullets.h"
#include "game/combat/ShowPlayerWeapons.h"
#include "game/combat/WeaponButton.h"
#include "game/combat/Weapons.h"
#include "game/core/AnimationEventListener.h"
#include "engine/ui/Text.h"

namespace character_test {
namespace {

// What the HUD hears from the player's shooter.
struct HudSink {
    std::vector<std::string> messages;
    // Starts far above a real magazine, so the first reported count replaces it.
    int lowestRounds = 1 << 30;
    void OnMessage(std::string m) { messages.push_back(std::move(m)); }
    void OnRounds(int rounds) { lowestRounds = std::min(lowestRounds, rounds); }
};

class WeaponHandlingTest : public CharacterScene {
protected:
    void SetUp() override {
        // Has to run first, because the lines below edit the animator controller that the base
        // fixture provides.
        CharacterScene::SetUp();
        // A shot clip that releases "SHOOT" 0.06 s in, as the game's own does.
        auto& layer = animatorController->layers[0];
        layer.states.push_back({"Shot", 0.1f, 1.f, false, {{0.06f, "Call", "SHOOT"}}});
        // Replaces the transitions as a whole: the Shot trigger leaves Idle, and the clip returns
        // to Idle by itself once it has played through.
        layer.transitions = {{"Idle", "Shot", {{"Shot", ConditionMode::If}}}, {"Shot", "Idle", {}, true, 1.f}};
        // The events hold the address of hud, so a test that wants an empty sink assigns a new
        // value into it rather than using another object.
        EventHandler::RegisterEvent(EVENTS::PLAYER_WEAPON_MESSAGE, &hud, &HudSink::OnMessage);
        EventHandler::RegisterEvent(EVENTS::PLAYER_WEAPON_BULLETS, &hud, &HudSink::OnRounds);
    }

    // The character with the pistol (index 0) in hand, a rifle (1) and a shotgun (2)
    // in its weapon list, a pick-up template for each and two pockets.
    void SpawnArmed(const Vector3& at = {0, 0, 0}) {
        Spawn(at);
        Land();
        GameObject* model = player->transform()->Find("Model")->gameObject();
        // Ties the model's animation events to the player, so that the SHOOT event in the clip can
        // reach the shooter.
        model->AddComponent<game::AnimationEventListener>()->m_sender = Ref<GameObject>(player);
        auto& weapons = shooter->WeaponData->Weapons;
        for (const char* name : {"Rifle", "Shotgun"}) {
            // A full copy of the pistol, so the rifle and shotgun differ from it just in name and
            // magazine size. Being a copy, it is unaffected when push_back moves the list.
            Weapon w = weapons[0];
            w.WeaponName = name;
            w.WeaponMagazine = 30;
            weapons.push_back(w);
        }
        for (size_t i = 0; i < weapons.size(); ++i) {
            // Captured by value below, since the builder runs later, when a pick-up is
            // instantiated and the loop variable is gone.
            const int index = static_cast<int>(i);
            drops.push_back(std::make_shared<Prefab>(weapons[i].WeaponName + "Drop", [index](GameObject& g) {
                auto* box = g.AddComponent<BoxCollider>();
                box->SetIsTrigger(true);
                box->SetSize({1.2f, 1.5f, 1.2f});
                box->SetCenter({0, 0.75f, 0});
                g.AddComponent<Weapons>()->WeaponIndex = index;
            }));
            // The weapon entry gets a reference made from a raw pointer; the drops vector is what
            // keeps the prefab alive for the length of the test.
            weapons[i].WeaponDrop = Ref<Prefab>(drops.back().get());
            weapons[i].ReloadTime = 0.3f;
        }
        shooter->BulletType = {{"Rounds", 0, 0}, {"Heavy", 2, 0}};
    }

    // Needs SpawnArmed() first, as that fills drops. The index is the weapon's place in the
    // database: 0 pistol, 1 rifle, 2 shotgun.
    Weapons* LayWeapon(int index, const Vector3& at, int rounds = 5) {
        GameObject* pickup = Instantiate(*drops[static_cast<size_t>(index)], at, kIdentity);
        auto* w = pickup->GetComponent<Weapons>();
        w->WeaponBulletAmount = rounds;
        return w;
    }

    std::vector<std::string> Carried() const {
        std::vector<std::string> names;
        for (const auto& e : shooter->WeaponsBullets) names.push_back(e.WeaponName);
        return names;
    }

    // Walks with a key held until the character has gone `distance` along z.
    void WalkZ(KeyCode key, float distance) {
        const float start = player->transform()->position().z;
        input->PressKey(key);
        // The absolute value lets one helper serve both W and S. ASSERT_TRUE returns from the
        // function it stands in, which is why the helper is void.
        ASSERT_TRUE(rt.StepUntil([&] { return std::abs(player->transform()->position().z - start) >= distance; }, 300));
        input->ReleaseKey(key);
        rt.StepSeconds(0.3f);  // the axis settles back to 0
    }

    HudSink hud;
    std::vector<std::shared_ptr<Prefab>> drops;
};

// ---------------------------------------------------------------- G

TEST_F(WeaponHandlingTest, GWithOneWeaponKeepsItAndSaysSo) {
    SpawnArmed();
    Tap(KeyCode::G);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0);
    EXPECT_EQ(Carried(), std::vector<std::string>{"Pistol"});
    EXPECT_EQ(Find("PistolDrop(Clone)"), nullptr) << "nothing was dropped";
    ASSERT_FALSE(hud.messages.empty());
    EXPECT_EQ(hud.messages.back(), "Nothing to drop: the Pistol is your only weapon");
    // Still able to walk.
    const float z = player->transform()->position().z;
    WalkZ(KeyCode::W, 2.f);
    EXPECT_GT(player->transform()->position().z, z + 1.9f);
}

TEST_F(WeaponHandlingTest, GWithTwoDropsTheOneInHandTakesTheOtherAndTheDropCanBeTakenBackByWalkingOntoIt) {
    SpawnArmed();
    ASSERT_TRUE(shooter->AddWeaponWhitBullets(1, 20));
    // An unusual count that can be followed from the hand to the dropped pick-up and back into the
    // weapon list.
    shooter->EntryInHand()->WeaponCurrentBullets = 7;
    Tap(KeyCode::G);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 1) << "the rifle is in hand";
    EXPECT_EQ(Carried(), std::vector<std::string>{"Rifle"});
    GameObject* dropped = Find("PistolDrop(Clone)");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetComponent<Weapons>()->WeaponBulletAmount, 7);
    EXPECT_GT(move->RunningSpeed(), 0.f) << "never left empty-handed";

    // Standing on it past its lockout: the dropper does not take it straight back.
    rt.StepSeconds(1.5f);
    EXPECT_EQ(Carried(), std::vector<std::string>{"Rifle"});
    // Stepping off and walking back onto it takes it, with its rounds.
    WalkZ(KeyCode::S, 3.f);
    WalkZ(KeyCode::W, 3.f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"Rifle", "Pistol"}));
    // The pistol was first in the list before the drop and returns at the end of it, behind the
    // rifle.
    EXPECT_EQ(shooter->WeaponsBullets[1].WeaponCurrentBullets, 7);
    rt.Step();
    EXPECT_EQ(Find("PistolDrop(Clone)"), nullptr);
}

// ---------------------------------------------------------------- pick-ups

TEST_F(WeaponHandlingTest, PickUpsUnderTheCharacterAreTakenWhenTheyBecomeActive) {
    SpawnArmed();
    // Laid right under a character that stands still. The overlap begins while the weapon is
    // locked, so taking it cannot depend on a new entry into the trigger.
    Weapons* rifle = LayWeapon(1, player->transform()->position(), 9);
    GameObject* box = GameObject::Create("AmmoBox");
    box->transform()->SetPosition(player->transform()->position());
    auto* trigger = box->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.2f, 1.5f, 1.2f});
    trigger->SetCenter({0, 0.75f, 0});
    auto* ammo = box->AddComponent<Bullets>();
    ammo->BulletId = 0;
    ammo->BulletAmount = 40;
    rt.StepSeconds(0.5f);
    EXPECT_EQ(shooter->BulletType[0].BulletInPocket, 40) << "ammunition has no lockout";
    // isTaken() is already true during the lockout, although the weapon has not yet reached the
    // character's list.
    EXPECT_TRUE(rifle->isTaken());
    EXPECT_EQ(Carried(), std::vector<std::string>{"Pistol"}) << "still locked";
    // Brings the total to 1.2 s, past the lockout that was still running at 0.5 s.
    rt.StepSeconds(0.7f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"Pistol", "Rifle"})) << "taken when its lockout ended";
    EXPECT_EQ(shooter->WeaponsBullets[1].WeaponCurrentBullets, 9);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0) << "it only fills a slot";
}

TEST_F(WeaponHandlingTest, CarryLimitRefusesOnceInTheLogAndOnScreenUntilTheCharacterComesBack) {
    SpawnArmed();
    ASSERT_TRUE(shooter->AddWeaponWhitBullets(1, 30));
    LayWeapon(2, player->transform()->position() + Vector3(0, 0, 4));
    // Lets the shotgun's lockout run out before the character arrives, so that the carry limit is
    // the one reason left for a refusal.
    rt.StepSeconds(1.1f);
    WalkZ(KeyCode::W, 4.f);
    rt.StepSeconds(1.f);  // standing on it
    EXPECT_EQ(Carried(), (std::vector<std::string>{"Pistol", "Rifle"}));
    EXPECT_TRUE(rt.log().Contains("Maximo number of weapons you can carry"));
    ASSERT_EQ(hud.messages.size(), 1u) << "said once, not every step";
    EXPECT_NE(hud.messages[0].find("only 2 weapons"), std::string::npos) << hud.messages[0];
    EXPECT_NE(Find("ShotgunDrop(Clone)"), nullptr) << "the pick-up stays";

    // Drop one with G, step off and back on: now it fits.
    Tap(KeyCode::G);
    WalkZ(KeyCode::S, 3.f);
    WalkZ(KeyCode::W, 3.f);
    EXPECT_EQ(Carried().size(), 2u);
    EXPECT_NE(std::find(Carried().begin(), Carried().end(), std::string("Shotgun")), Carried().end());
}

// ---------------------------------------------------------------- selecting

TEST_F(WeaponHandlingTest, NumberKeysWheelAndShouldersSelectCarriedWeapons) {
    SpawnArmed();
    // Added directly, which gets three weapons into the list even though walking onto pick-ups
    // stops at two.
    shooter->AddNewWeapon(1);
    shooter->AddNewWeapon(2);
    // The HUD list with a button per possible slot; it finds the player's shooter itself.
    GameObject* bar = GameObject::Create("WeaponBar");
    auto* show = bar->AddComponent<ShowPlayerWeapons>();
    std::vector<WeaponButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create("Slot");
        b->transform()->SetParent(bar->transform(), false);
        auto* button = b->AddComponent<WeaponButton>();
        GameObject* nameObject = GameObject::Create("Name");
        nameObject->transform()->SetParent(b->transform(), false);
        button->WeaponName = Ref<ui::Text>(nameObject->AddComponent<ui::Text>());
        buttons.push_back(button);
        show->CurrentWeaponsButtons.emplace_back(button);
    }
    // Gives the list a frame to find the shooter and hide the button that has no weapon.
    rt.Step();
    EXPECT_FALSE(buttons[3]->gameObject()->activeSelf()) << "three carried, three buttons";

    GamepadState pad;
    // The pad is marked as connected before the shoulder steps set its buttons.
    pad.connected = true;
    input->SetGamepad(0, pad);
    struct Step {
        const char* what;
        std::function<void()> act;
        int expect;
    };
    // Holds the button for a single frame and then lets go, so one call amounts to one press.
    auto shoulder = [&](GamepadButton b) {
        input->gamepad(0).held.set(static_cast<size_t>(b));
        rt.Step();
        input->gamepad(0).held.reset(static_cast<size_t>(b));
    };
    // The steps build on each other, so their order matters. The index runs from 0 through 1, 2,
    // 2, 0, 2, 0, 2 and back to 0.
    const std::vector<Step> steps = {
        {"key 2", [&] { Tap(KeyCode::Alpha2); }, 1},
        {"key 3", [&] { Tap(KeyCode::Alpha3); }, 2},
        {"key 4, no such slot", [&] { Tap(KeyCode::Alpha4); }, 2},
        {"wheel down wraps to the first",
         [&] {
             input->Scroll({0, -1});
             rt.Step();
         },
         0},
        {"wheel up wraps to the last",
         [&] {
             input->Scroll({0, 1});
             rt.Step();
         },
         2},
        {"right shoulder", [&] { shoulder(GamepadButton::RightShoulder); }, 0},
        {"left shoulder", [&] { shoulder(GamepadButton::LeftShoulder); }, 2},
        {"key 1", [&] { Tap(KeyCode::Alpha1); }, 0},
    };
    for (const Step& s : steps) {
        s.act();
        // A second frame lets the buttons take their new colours before they are compared.
        rt.Step();
        EXPECT_EQ(shooter->CurrentDbWeaponIndex, s.expect) << s.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->WeaponName->color == Color(0, 1, 0, 1), i == s.expect)
                << s.what << ", button " << i;
    }

    // Not while the character has no control (paused, frozen, match over).
    move->CanControl = false;
    // The selection stands at 0. If both inputs were obeyed it would go to 1 and then 2, so the
    // second could not hide the effect of the first.
    Tap(KeyCode::Alpha2);
    input->Scroll({0, -1});
    rt.Step();
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0);
}

// ---------------------------------------------------------------- the empty magazine

TEST_F(WeaponHandlingTest, EmptyMagazineRefusesTheShotClicksAndReloadsFromThePocketOnly) {
    struct Case {
        int pocket;
        bool reloads;
    };
    SpawnArmed();
    for (Case c : {Case{30, true}, Case{0, false}}) {
        SCOPED_TRACE(c.pocket);
        rt.StepSeconds(0.5f);  // a running reload ends
        shooter->BulletType[0].BulletInPocket = c.pocket;
        shooter->EntryInHand()->WeaponCurrentBullets = 2;
        // Clears the messages and the lowest count in place, so the second case does not read what
        // the first one left.
        hud = HudSink{};
        // The click counter keeps running across both cases, so the check compares it with its
        // value from before the trigger was held.
        const int clicksBefore = shooter->emptyClicks();
        int lowest = 2, fired = 0, last = 2;
        bool sawReload = false;
        input->SetMouseButton(1, true);
        for (int i = 0; i < 100; ++i) {  // 2 s of held fire
            rt.Step();
            const int now = shooter->EntryInHand()->WeaponCurrentBullets;
            // Adds up just the drops between frames, so a refill is not counted as negative fire.
            // Going 2, 1, 0, then refilled and down by one gives 3 shots.
            if (now < last) fired += last - now;
            last = now;
            lowest = std::min(lowest, now);
            sawReload = sawReload || shooter->PlayerIsReloading();
        }
        input->SetMouseButton(1, false);
        EXPECT_EQ(lowest, 0) << "never below an empty magazine";
        EXPECT_GE(hud.lowestRounds, 0);
        EXPECT_GT(shooter->emptyClicks(), clicksBefore);
        EXPECT_EQ(sawReload, c.reloads);
        if (c.reloads) {
            // The magazine began with 2 rounds, so a third shot can only come from rounds reloaded
            // out of the pocket.
            EXPECT_GT(fired, 2) << "fires again after the reload";
            EXPECT_LT(shooter->BulletType[0].BulletInPocket, 30);
        } else {
            // With an empty pocket the two loaded rounds are the whole supply, however long the
            // trigger is held.
            EXPECT_EQ(fired, 2);
            EXPECT_EQ(shooter->EntryInHand()->WeaponCurrentBullets, 0);
            ASSERT_FALSE(hud.messages.empty());
            EXPECT_EQ(hud.messages.back(), "No rounds for the Pistol: walk over a spinning canister");
        }
    }
}

}  // namespace
}  // namespace character_test
