/*
 * Moves a simulated character with key presses, events and fixed-length frames, then reads back
 * the movement component, the transform and the animator triggers. Input set between frames takes
 * effect when the next frame runs, so the tests set keys, step, then check. Tests that jump or
 * dash first wait for the ground or for the dash cooldown, because a request made earlier would be
 * refused for the wrong reason. Control hangs on one flag, written by match events, the freeze
 * notification, dashes, stuns and death, and several tests check which writer wins. Time is
 * counted in 0.02 s steps unless a test passes its own frame length.
 */
#include "CharacterFixture.h"

#include <functional>
#include <vector>

#include "game/camera/CameraTriggerManager.h"
#include "game/camera/KillerFollowCinematic.h"

namespace character_test {
namespace {

using MovementTest = CharacterScene;

// Leaves out y, so falling or settling on the ground does not count as walking. For example, (3,
// 9, 0) and (0, 0, 4) are 5 apart.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// ---------------------------------------------------------------- control

TEST_F(MovementTest, TakesNoInputBeforeTheMatchStartsButStillFalls) {
    // Starting 2 units up gives Land() a real fall, which shows that gravity works without
    // control. The start event is held back until later in the test.
    Spawn({0, 2, 0}, /*startMatch=*/false);
    Land();
    const Vector3 start = player->transform()->position();
    input->PressKey(KeyCode::W);
    input->PressKey(KeyCode::X);
    for (int i = 0; i < 30; ++i) {
        // A fresh tap in each frame asks for a jump on grounded frames too, while W and X stay
        // held from before the loop.
        input->TapKey(KeyCode::Space);
        rt.Step();
        ASSERT_EQ(move->m_vertical, 0.f) << "frame " << i;
    }
    EXPECT_LT(FlatDistance(player->transform()->position(), start), 1e-3f);
    EXPECT_FLOAT_EQ(move->JetPackFuel, 30.f) << "no jetpack";
    EXPECT_LE(move->velocity().y, 0.f) << "no jump";
    EXPECT_TRUE(mover->isGrounded());

    // W and X are still held, so the same keys that did nothing before must now walk and burn
    // fuel. No new press is needed once control arrives.
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    rt.Step(30);
    EXPECT_GT(move->m_vertical, 0.f);
    EXPECT_GT(player->transform()->position().z, start.z + 1.f);
    EXPECT_LT(move->JetPackFuel, 30.f);
}

TEST_F(MovementTest, ACharacterWhoseFirstFrameComesAfterTheStartHasControl) {
    rt.Step();                   // the match manager's own first frame
    manager->SetEnabled(false);  // its clock stays out of this: the match is simply on
    // The event fires before Spawn, so the new character cannot have heard it and has to take its
    // control from the match state: Started gives it, Paused withholds it.
    for (auto [state, control] :
         {std::pair{GameplayManager::State::Started, true}, std::pair{GameplayManager::State::Paused, false}}) {
        // The start was announced before this character ran its first frame.
        EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
        // Written after the event, so that whatever the event's listeners do to the state, the
        // character's first frame reads the value of this case.
        GameplayManager::state = state;
        Spawn({0, 0, 0}, /*startMatch=*/false);
        rt.Step();
        EXPECT_EQ(move->CanControl, control) << "match state " << static_cast<int>(state);
        Destroy(player);
        rt.Step();
    }
}

TEST_F(MovementTest, MatchEventsPauseAndDeathWriteTheControlSwitch) {
    Spawn();
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::Started);
    EXPECT_TRUE(move->CanControl);
    // The argument is the pause itself: true takes control away and false gives it back.
    EventHandler::ExecuteEvent(EVENTS::PAUSE_GAME_EVENT, true);
    EXPECT_FALSE(move->CanControl);
    EventHandler::ExecuteEvent(EVENTS::PAUSE_GAME_EVENT, false);
    EXPECT_TRUE(move->CanControl);
    move->OnFreezControl(true);
    EXPECT_FALSE(move->CanControl);
    // The freeze from the line above was not lifted, yet the start event restores control. The
    // switch is a single flag without a count of reasons, so the last writer wins.
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_TRUE(move->CanControl);

    // No frame runs between the damage and the checks, so losing control, ending the match and
    // writing the log line must happen within the ApplyDamage call itself.
    hp->ApplyDamage(1000, "Blaze");
    EXPECT_FALSE(move->CanControl);
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::NotStarted) << "the death ends the match";
    EXPECT_TRUE(rt.log().Contains("EndGame"));
}

TEST_F(MovementTest, FreezeNotificationWritesTheSwitchWhileTheCharacterIsEnabled) {
    Spawn();
    ASSERT_TRUE(move->CanControl);
    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    EXPECT_FALSE(move->CanControl);
    game::CameraTriggerManager::OnFreezControl.Invoke(false);
    EXPECT_TRUE(move->CanControl);

    // The flag is true at this point, so sending true is the value that would show a listener
    // still attached. Sending false would prove nothing.
    move->SetEnabled(false);
    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    EXPECT_TRUE(move->CanControl) << "a disabled character does not listen";
    move->SetEnabled(true);
    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    EXPECT_FALSE(move->CanControl) << "and listens again once enabled";

    // No expectation follows the last Invoke; the test passes when the call returns without
    // reaching into the destroyed component.
    Destroy(player);
    rt.Step();
    game::CameraTriggerManager::OnFreezControl.Invoke(false);  // reaches no destroyed character
}

// After the death the killer follow lets go of the controls 2.5 s later; that,
// and any other notification that gives control, must leave the body still.
TEST_F(MovementTest, ADeadCharacterNeverGetsControlBack) {
    // The two hooks bracket the death: one can leave a timed effect running, the other lets that
    // effect finish or sends a notification.
    struct Case {
        const char* name;
        std::function<void()> before;  // runs just before the death
        std::function<void()> after;   // the notification that would give control
    };
    const auto nothing = [] {};
    // The waits outlast the effect they belong to: 3 s for the 2.5 s killer follow, 0.6 s for the
    // 0.5 s dash, 0.3 s for the 0.2 s stun. Shorter waits would check the flag before the release
    // was due.
    const std::vector<Case> cases{
        {"killer follow released", nothing, [this] { rt.StepSeconds(3.f); }},
        {"freeze lifted", nothing, [] { game::CameraTriggerManager::OnFreezControl.Invoke(false); }},
        {"pause toggled off", nothing, [] { EventHandler::ExecuteEvent(EVENTS::PAUSE_GAME_EVENT, false); }},
        {"match started", nothing, [] { EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT); }},
        {"dash ended", [this] { Tap(KeyCode::F); }, [this] { rt.StepSeconds(0.6f); }},
        {"teleport stun ended", [this] { move->StartCoroutine(move->DeactivatePlayerControlByTime(0.2f)); },
         [this] { rt.StepSeconds(0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject::Create("Main Camera Rig")->AddComponent<game::KillerFollowCinematic>();
        Spawn();
        Land();
        // The dash case taps F next, and a cooldown still running would refuse it, leaving no dash
        // to end after the death. The 400 steps are 8 s, well over the 3 s cooldown.
        ASSERT_TRUE(rt.StepUntil([&] { return move->DashColdown == 0.f; }, 400));
        c.before();
        hp->ApplyDamage(1000, "Blaze");
        ASSERT_TRUE(move->isDead());
        c.after();
        EXPECT_FALSE(move->CanControl);
        // Taken after the notification, so the distance below covers just the half second with W
        // held. At 10.5 units per second a walking body would cover about 5.25.
        const Vector3 at = player->transform()->position();
        input->PressKey(KeyCode::W);
        rt.StepSeconds(0.5f);
        input->ReleaseKey(KeyCode::W);
        EXPECT_EQ(move->m_vertical, 0.f);
        EXPECT_LT(FlatDistance(player->transform()->position(), at), 0.5f) << "walking would cover 5 units";
        EXPECT_FALSE(move->CanControl);
        Destroy(player);
        // The follow component sits on its own object, so destroying the player does not remove
        // it. Left behind, it would still be there when the next case creates another.
        for (auto* follow : FindObjectsOfType<game::KillerFollowCinematic>()) Destroy(follow->gameObject());
        rt.Step();
    }
}

TEST_F(MovementTest, ReloadsOnRAndUsesGOnlyWithControl) {
    Spawn({0, 0, 0}, /*startMatch=*/false);
    Land();
    // Numbers chosen so that the transfer is visible: a magazine of 12 holding 2 rounds needs 10,
    // which takes the pocket from 50 to 40.
    shooter->WeaponData->Weapons[0].WeaponMagazine = 12;
    shooter->WeaponData->Weapons[0].ReloadTime = 0.5f;
    shooter->BulletType = {{"Rounds", 0, 50}};
    shooter->EntryInHand()->WeaponCurrentBullets = 2;
    Tap(KeyCode::R);
    Tap(KeyCode::G);
    // Longer than the 0.5 s reload, so a reload wrongly started without control would have
    // finished and changed the count.
    rt.StepSeconds(0.6f);
    EXPECT_EQ(shooter->EntryInHand()->WeaponCurrentBullets, 2) << "no control yet";
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0);

    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    Tap(KeyCode::R);
    EXPECT_TRUE(shooter->PlayerIsReloading());
    rt.StepSeconds(0.6f);
    EXPECT_EQ(shooter->EntryInHand()->WeaponCurrentBullets, 12);
    EXPECT_EQ(shooter->BulletType[0].BulletInPocket, 40);
    Tap(KeyCode::G);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, 0) << "the only weapon stays in hand";
}

// ---------------------------------------------------------------- walking

TEST_F(MovementTest, WalksAlongTheViewAtTheWeaponsSpeedAndSlowerWhileAiming) {
    Spawn();
    Land();
    input->PressKey(KeyCode::W);
    rt.StepSeconds(0.5f);  // the axis has reached 1
    Vector3 a = player->transform()->position();
    rt.StepSeconds(0.5f);
    Vector3 b = player->transform()->position();
    // At 10.5 units per second, half a second covers 5.25 units. Measuring from the second half
    // second keeps the axis ramp-up out of the figure.
    EXPECT_NEAR(b.z - a.z, 10.5f * 0.5f, 0.25f) << "Handgun speed of the shipped database";
    EXPECT_NEAR(b.x - a.x, 0.f, 0.05f);

    // Aim at the ground far to the right: the character turns there and walks at half speed.
    const Vector3 aimPoint = b + Vector3(12, 0, 0);
    // The mouse is set in screen coordinates, so the world point 12 units to the right has to be
    // projected through the camera first.
    const Vector3 screen = camera->WorldToScreenPoint(aimPoint);
    input->SetMousePosition({screen.x, screen.y});
    input->SetMouseButton(0, true);
    rt.StepSeconds(0.2f);
    EXPECT_TRUE(move->isShooting());
    EXPECT_GT(player->transform()->forward().x, 0.95f);
    a = player->transform()->position();
    rt.StepSeconds(0.5f);
    b = player->transform()->position();
    // W is still held and the body now faces +x, yet the motion is still along +z: walking follows
    // the view and not the facing. The distance is 10.5 * 0.5 * 0.5 = 2.625.
    EXPECT_NEAR(b.z - a.z, 10.5f * 0.5f * 0.5f, 0.25f);

    input->SetMouseButton(0, false);
    // Index -1 empties the hand. W has stayed down throughout, so the standstill comes from the
    // missing weapon speed and not from missing input.
    shooter->ChangeWeapons(-1);
    a = player->transform()->position();
    rt.StepSeconds(0.3f);
    EXPECT_LT(FlatDistance(player->transform()->position(), a), 1e-3f) << "bare hands: no running speed";
}

// ---------------------------------------------------------------- jumps

TEST_F(MovementTest, GroundJumpThenOneAirJumpThenNothingUntilLanding) {
    Spawn();
    Land();
    Tap(KeyCode::Space);
    // The jump frame shows the full jump speed; gravity does not lower it until the following
    // step.
    EXPECT_FLOAT_EQ(move->velocity().y, kJumpSpeed);
    EXPECT_TRUE(animator->GetTrigger("Jump"));
    // A set trigger stays set until it is reset, and the check after the air jump would otherwise
    // see this one.
    animator->ResetTrigger("Jump");

    rt.Step(10);
    ASSERT_FALSE(mover->isGrounded());
    Tap(KeyCode::Space);
    EXPECT_FLOAT_EQ(move->velocity().y, kJumpSpeed) << "the air jump restarts the climb at the same speed";
    EXPECT_FALSE(animator->GetTrigger("Jump")) << "no animation for the air jump";

    rt.Step(5);
    // With gravity at -30, one 0.02 s step changes the speed by -0.6. A refused jump therefore
    // leaves before - 0.6, while an accepted one would jump back to kJumpSpeed.
    const float before = move->velocity().y;
    Tap(KeyCode::Space);
    EXPECT_NEAR(move->velocity().y, before + move->Gravity * 0.02f, 1e-4f) << "a third jump is refused";

    Land();
    Tap(KeyCode::Space);
    EXPECT_FLOAT_EQ(move->velocity().y, kJumpSpeed) << "landing gives the jumps back";
}

// ---------------------------------------------------------------- dash

TEST_F(MovementTest, DashIsRefusedWhileTheJetpackIsHeld) {
    Spawn();
    Land();
    ASSERT_TRUE(rt.StepUntil([&] { return move->DashColdown == 0.f; }, 400))
        << "the authored cooldown runs from the start";
    // X is held during the tap. The cooldown must stay at exactly 0, since a refused dash may not
    // cost the player the next one.
    input->PressKey(KeyCode::X);
    Tap(KeyCode::F);
    EXPECT_EQ(move->DashColdown, 0.f);
    EXPECT_FALSE(animator->GetTrigger("Dash"));

    input->ReleaseKey(KeyCode::X);
    Tap(KeyCode::F);
    EXPECT_TRUE(animator->GetTrigger("Dash"));
    // The cooldown is set to 3 and already counts down in the frame of the dash, giving 2.98.
    EXPECT_NEAR(move->DashColdown, 3.f - 0.02f, 1e-4f);
    EXPECT_GT(move->velocity().z, 20.f) << "pushed along the facing";
}

TEST_F(MovementTest, AirDashHoldsTheHeightForDashForceTenthsOfASecond) {
    Spawn();
    Land();
    ASSERT_TRUE(rt.StepUntil([&] { return move->DashColdown == 0.f; }, 400));
    Tap(KeyCode::Space);
    // Five frames of climbing put the character in the air with upward speed, which the dash has
    // to cancel for the height to hold.
    rt.Step(5);
    Tap(KeyCode::F);
    EXPECT_EQ(move->Gravity, 0.f);
    EXPECT_FALSE(move->CanControl);
    const float height = player->transform()->position().y;
    // At 0.4 s the 0.5 s hold is still running; the further 0.15 s below carries it past the end.
    // Gravity and control are checked on both sides of that point.
    rt.StepSeconds(0.4f);
    EXPECT_EQ(move->Gravity, 0.f);
    EXPECT_NEAR(move->velocity().y, 0.f, 1e-5f);
    EXPECT_NEAR(player->transform()->position().y, height, 1e-3f);
    rt.StepSeconds(0.15f);
    EXPECT_EQ(move->Gravity, -30.f) << "authored gravity back after 0.5 s";
    EXPECT_TRUE(move->CanControl);
}

TEST_F(MovementTest, DashCooldownLastsItsSecondsAtAnyFrameRate) {
    Spawn();
    Land();
    // Physics runs in 0.02 s steps; the frames are slower and faster than that.
    for (float frame : {1.f / 30.f, 1.f / 144.f}) {
        SCOPED_TRACE(frame);
        // Control is waited for as well as the cooldown, because a dash takes it away for a while
        // and F would be ignored without it.
        ASSERT_TRUE(rt.StepUntil([&] { return move->DashColdown <= 0.f && move->CanControl; }, 400));
        animator->ResetTrigger("Dash");
        input->TapKey(KeyCode::F);
        // Frame() is used with the length of this case, as rt.Step() would run the fixed 0.02 s.
        // At 1/30 the cooldown should read about 2.967 after this frame.
        Runtime::Get().Frame(frame);
        ASSERT_TRUE(animator->GetTrigger("Dash"));
        EXPECT_NEAR(move->DashColdown, 3.f - frame, 1e-4f);

        float elapsed = frame;
        bool refusedLate = false;
        // The 10 s bound ends the loop if the cooldown gets stuck, and the elapsed check below
        // then fails instead of the test hanging.
        while (move->DashColdown > 0.f && elapsed < 10.f) {
            // Presses F once, on the first frame at or past 2.8 s. Besides being refused, that
            // press must not restart the cooldown, or elapsed would end near 5.8 s.
            const bool probe = elapsed >= 2.8f && !refusedLate;
            if (probe) {
                animator->ResetTrigger("Dash");
                input->TapKey(KeyCode::F);
            }
            Runtime::Get().Frame(frame);
            elapsed += frame;
            if (probe) {
                refusedLate = true;
                EXPECT_FALSE(animator->GetTrigger("Dash")) << "still cooling down at " << elapsed << " s";
            }
        }
        EXPECT_TRUE(refusedLate);
        EXPECT_NEAR(elapsed, 3.f, frame + 1e-3f) << "3 s of cooldown last 3 s of frames";
        animator->ResetTrigger("Dash");
        input->TapKey(KeyCode::F);
        Runtime::Get().Frame(frame);
        EXPECT_TRUE(animator->GetTrigger("Dash")) << "free again";
    }
}

// ---------------------------------------------------------------- inversion

TEST_F(MovementTest, InversionStartsLateMirrorsTheSticksAndSwapsJumpAndDash) {
    Spawn();
    Land();
    ASSERT_TRUE(rt.StepUntil([&] { return move->DashColdown == 0.f; }, 400));
    const float requested = Time::time();
    move->InvertPlayerControls(3.f);
    // The two waits of 0.06 s straddle the 0.1 s delay: 0.06 s is before it and 0.12 s after it.
    rt.StepSeconds(0.06f);
    EXPECT_FALSE(move->controlsInverted()) << "0.1 s late";
    rt.StepSeconds(0.06f);
    ASSERT_TRUE(move->controlsInverted());
    // Were this request honoured, inversion would last far beyond the 3.1 s measured at the end of
    // the test.
    move->InvertPlayerControls(10.f);  // ignored while inverted

    const float x0 = player->transform()->position().x;
    input->PressKey(KeyCode::D);
    rt.StepSeconds(0.4f);
    EXPECT_GT(move->Horizontal(), 0.5f) << "the router's live value is not mirrored";
    // The mirroring is applied to the stored axis that drives walking, so the two values have
    // equal size and opposite sign.
    EXPECT_FLOAT_EQ(move->m_horizontal, -move->Horizontal());
    EXPECT_LT(player->transform()->position().x, x0 - 1.f) << "D walks to the left";
    EXPECT_LT(player->transform()->forward().x, -0.9f);
    input->ReleaseKey(KeyCode::D);
    rt.StepSeconds(0.4f);

    Tap(KeyCode::Space);
    EXPECT_TRUE(animator->GetTrigger("Dash")) << "Space dashes";
    EXPECT_FALSE(animator->GetTrigger("Jump"));
    // Outlasts the 0.5 s dash, which withholds control. Landing afterwards makes the next jump a
    // ground jump, the kind that sets the Jump trigger.
    rt.StepSeconds(0.6f);
    Land();
    Tap(KeyCode::F);
    EXPECT_TRUE(animator->GetTrigger("Jump")) << "F jumps";
    EXPECT_FLOAT_EQ(move->velocity().y, kJumpSpeed);

    rt.StepUntil([&] { return !move->controlsInverted(); }, 400);
    EXPECT_NEAR(Time::time() - requested, 0.1f + 3.f, 0.05f) << "the second request did not extend it";
}

// ---------------------------------------------------------------- fuel

TEST_F(MovementTest, AddedFuelIsCappedAndLogged) {
    Spawn();
    // The cap is 90 and applies to the result: 80 + 30 = 110 becomes 90, and a tank set to 100
    // drops to 90 even when 0 is added.
    const struct { float start, add, expected; } cases[] = {{10, 5, 15}, {80, 30, 90}, {100, 0, 90}, {90, 2.5f, 90}};
    for (const auto& c : cases) {
        move->JetPackFuel = c.start;
        move->AddFuel(c.add);
        EXPECT_FLOAT_EQ(move->JetPackFuel, c.expected) << c.start << " + " << c.add;
    }
    // The log carries the amount requested, not the amount that fitted: from 80 the tank took 10,
    // yet the line says 30.
    EXPECT_TRUE(rt.log().Contains("Fuel +30"));
    EXPECT_TRUE(rt.log().Contains("Fuel +2.5"));
}

TEST_F(MovementTest, JetpackLiftsWhileHeldAndBurnsFuelPerFrame) {
    Spawn();
    Land();
    input->PressKey(KeyCode::X);
    rt.Step(10);
    // Fuel burns at 10 per second, so ten frames of 0.02 s use 2 and leave 28.
    EXPECT_NEAR(move->JetPackFuel, 30.f - 10 * 0.02f * 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(move->velocity().y, std::sqrt(0.5f * 60.f));
    // X stays held. Over the five frames gravity takes 0.6 each, so the lift speed of about 5.48
    // falls to about 2.48, below the bound of about 4.48.
    move->JetPackFuel = 0.f;
    rt.Step(5);
    EXPECT_LT(move->velocity().y, std::sqrt(30.f) - 1.f) << "no fuel, no lift";
}

// ---------------------------------------------------------------- glide

enum class GlideEnd { Landing, JumpWithoutLift, JetpackWithFuel, SecondPress };

TEST_F(MovementTest, GlideEndsOnEachOfItsCauses) {
    Spawn();
    // Turns the glide ability on for this character; V is tested as its toggle.
    move->HaveSlowFall = true;
    Land();
    const std::pair<GlideEnd, const char*> cases[] = {{GlideEnd::Landing, "landing"},
                                                      {GlideEnd::JumpWithoutLift, "jump request"},
                                                      {GlideEnd::JetpackWithFuel, "jetpack"},
                                                      {GlideEnd::SecondPress, "second press"}};
    for (auto [cause, label] : cases) {
        SCOPED_TRACE(label);
        // Places the character in the air again, so that each cause ends a glide of its own.
        PlaceAt({0, 8, 0});
        rt.Step();
        Tap(KeyCode::V);
        rt.Step();
        ASSERT_TRUE(move->isGliding());
        EXPECT_TRUE(glider->activeSelf());
        const float y0 = player->transform()->position().y;
        rt.StepSeconds(0.5f);
        // About 2.1 units per second for half a second loses roughly 1.05 units. A free fall from
        // rest would lose about 3.75 and fail the bound.
        EXPECT_GT(player->transform()->position().y, y0 - 1.5f) << "falls slowly";
        // The glide speed is -1.5 and one step of gravity, 30 * 0.02 = 0.6, comes on top, giving
        // -2.1.
        EXPECT_NEAR(move->velocity().y, -1.5f - 0.6f, 1e-3f);
        switch (cause) {
            case GlideEnd::Landing:
                rt.StepUntil([&] { return mover->isGrounded(); }, 400);
                // One further frame lets the movement code react to the ground contact that ended
                // the wait.
                rt.Step();
                break;
            case GlideEnd::JumpWithoutLift: {
                Tap(KeyCode::Space);  // airborne without a ground jump: no double jump left
                EXPECT_LT(move->velocity().y, 0.f);
                break;
            }
            case GlideEnd::JetpackWithFuel:
                input->PressKey(KeyCode::X);
                rt.Step();
                input->ReleaseKey(KeyCode::X);
                break;
            case GlideEnd::SecondPress:
                Tap(KeyCode::V);
                rt.Step();
                break;
        }
        EXPECT_FALSE(move->isGliding());
        EXPECT_FALSE(glider->activeSelf());
        Land();
    }

    // An empty jetpack does not end it.
    move->JetPackFuel = 0.f;
    PlaceAt({0, 8, 0});
    rt.Step();
    Tap(KeyCode::V);
    rt.Step();
    input->PressKey(KeyCode::X);
    rt.Step(3);
    EXPECT_TRUE(move->isGliding());
}

TEST_F(MovementTest, OneSlowFallPressTogglesOnceWhateverTheStepsPerFrame) {
    Spawn();
    move->HaveSlowFall = true;
    Land();
    PlaceAt({0, 10, 0});
    rt.Step();
    // A long frame runs two physics steps after the press...
    input->TapKey(KeyCode::V);
    rt.Step();
    // Two toggles would cancel out and leave the glide off, so this check catches a press that is
    // applied once per physics step.
    Runtime::Get().Frame(0.04f);
    EXPECT_TRUE(move->isGliding());
    // ...and a short one none; the press waits for the next step.
    input->TapKey(KeyCode::V);
    rt.Step();
    // Two frames of 0.005 s add up to 0.01 s, less than one physics step. The press must neither
    // be lost nor be counted twice across them.
    Runtime::Get().Frame(0.005f);
    Runtime::Get().Frame(0.005f);
    rt.Step();
    EXPECT_FALSE(move->isGliding());
}

// ---------------------------------------------------------------- falling

TEST_F(MovementTest, FallingSpeedStopsGrowingAtTheLimitAndDecaysByVerticalDrag) {
    Spawn();
    // At no more than about 15.6 units per second, the 60 frames (1.2 s) use under 19 units, so
    // the ground cannot end the fall early.
    PlaceAt({0, 80, 0});
    float fastest = 0.f;
    for (int i = 0; i < 60; ++i) {
        rt.Step();
        fastest = std::min(fastest, move->velocity().y);
    }
    // Gravity acts until the speed has passed -15, so it may overshoot by one step: from rest, 25
    // steps reach -15 and the next gives -15.6.
    EXPECT_GE(fastest, -15.f - 30.f * 0.02f - 1e-3f);
    EXPECT_LT(fastest, -15.f);
    EXPECT_FLOAT_EQ(move->velocity().y, fastest) << "without vertical drag it stays at the limit";

    move->DragForce.y = 1.f;
    bool checked = false;
    for (int i = 0; i < 20 && !checked; ++i) {
        const float before = move->velocity().y;
        rt.Step();
        // Drag acts alone just while the speed is beyond the limit. From -15.6 one step gives
        // -15.6 / 1.02, about -15.29; once slower than 15, gravity joins in again.
        if (before < -15.f) {
            EXPECT_FLOAT_EQ(move->velocity().y, before / (1.f + 1.f * 0.02f)) << "below the limit only drag acts";
            checked = true;
        }
    }
    // Fails the test if no step began beyond the limit, as the loop would then have compared
    // nothing.
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace character_test
