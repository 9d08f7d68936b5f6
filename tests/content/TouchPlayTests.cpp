/*
 * Drives the menus and the match HUD with scripted touches and checks what the game does in
 * return. Widgets are looked up by name across the loaded scenes and count as pressable only if a
 * UI raycast at their middle lands on them; Tap and TooSmall both work from that same set. The
 * fixture sets the screen size, input backend and stored touch mode first, then a test calls
 * BootToMenu and TapIntoTheMatch in that order, since the second needs the menu's play button.
 * Results are read from scene names, GameplayManager's state, the player and its shooter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/characters/BotCharacter.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/character/CanvasRelationManager.h"
#include "game/character/Joystick.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/character/TouchControlsSetting.h"
#include "game/combat/ShooterController.h"
#include "game/match/GameplayManager.h"
#include "support/TestRuntime.h"

// A phone held sideways (844x390), played by fingers alone through the input
// layer: the menus by taps, the match by the touch HUD.
namespace {

using namespace engine;
using game::GameplayManager;
using TopDownShooter::MovementCharacterController;
using TopDownShooter::TouchControlsSetting;

constexpr int kPhoneWidth = 844, kPhoneHeight = 390;
// The least width and height TooSmall accepts for a pressable widget; exactly 44 passes.
constexpr float kFingertip = 44.f;  // px

// Returns the first active object of that name, in the order of the loaded scenes. Objects hidden
// by themselves or by a parent are skipped, so null means absent or hidden alike, which is what
// Shown relies on.
GameObject* FindAny(const std::string& name) {
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects())
            if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
}

// Builds the rectangle from two opposite corners, sorting each axis so that width and height are
// never negative whichever corner comes first. An object without a RectTransform, or without
// screen corners, gives a default Rect.
Rect ScreenRect(GameObject* go) {
    Vector2 c[4];
    auto* rect = go->GetComponent<ui::RectTransform>();
    if (!rect || !rect->GetScreenCorners(c)) return {};
    return Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                        std::max(c[0].y, c[2].y));
}

Vector2 Centre(GameObject* go) {
    const Rect r = ScreenRect(go);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Climbs the parent chain starting at the object itself, so an object counts as within itself. A
// null object is within nothing.
bool IsWithin(GameObject* go, GameObject* ancestor) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Every widget a finger can press on the screen as it stands: a press or
// click handler, interactable, and what a finger on its middle lands on.
std::vector<GameObject*> Tappables() {
    std::vector<GameObject*> found;
    ui::EventSystem* events = ui::EventSystem::current();
    // With no current event system no press could be delivered, so nothing is tappable.
    if (!events) return found;
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects()) {
            if (!go->activeInHierarchy() || !go->GetComponent<ui::RectTransform>()) continue;
            // The flags are gathered over all components because the handler and the Selectable
            // may be different ones. A single enabled Selectable that is not interactable rules
            // the object out, whatever handlers it has.
            bool pressable = false, off = false;
            for (auto& c : go->components()) {
                if (!c->enabled()) continue;
                if (dynamic_cast<ui::IPointerDownHandler*>(c.get()) || dynamic_cast<ui::IPointerClickHandler*>(c.get()))
                    pressable = true;
                if (auto* s = dynamic_cast<ui::Selectable*>(c.get()); s && !s->IsInteractable()) off = true;
            }
            ui::RaycastResult hit;
            // The ray may land on a child such as a label, so a hit anywhere below the widget
            // counts. A widget whose middle is covered by something outside it is left out.
            if (pressable && !off && events->Raycast(Centre(go), hit) && IsWithin(hit.gameObject.get(), go))
                found.push_back(go);
        }
    return found;
}

// Searches only what a finger could press now, so a widget that is visible but covered or not
// interactable gives null here while FindAny still finds it.
GameObject* Tappable(const std::string& name) {
    for (GameObject* go : Tappables())
        if (go->name() == name) return go;
    return nullptr;
}

// What is too small for a fingertip, or off the screen.
std::string TooSmall() {
    std::ostringstream out;
    for (GameObject* go : Tappables()) {
        const Rect r = ScreenRect(go);
        if (r.width < kFingertip || r.height < kFingertip)
            out << go->name() << " is " << r.width << "x" << r.height << " px; ";
        // Half a pixel of slack absorbs rounding in the layout: a right edge at 844.4 passes, one
        // at 845 is reported.
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > kPhoneWidth + 0.5f || r.y + r.height > kPhoneHeight + 0.5f)
            out << go->name() << " runs off the screen; ";
    }
    return out.str();
}

// GoogleTest builds a new fixture for each test, so the runtime, the backend and the finger count
// start afresh every time.
class TouchPlayTest : public ::testing::Test {
protected:
    TestRuntime rt;
    std::shared_ptr<ScriptedInputBackend> input = std::make_shared<ScriptedInputBackend>();
    // Each Tap takes a new finger id. The tests that start a match with a single tap have used and
    // lifted id 1 by then, so they can press with fixed ids of their own.
    int nextFinger = 1;

    void SetUp() override {
        Screen::SetSize(kPhoneWidth, kPhoneHeight);
        Input::SetBackend(input);
        // Stored before any scene boots, because a running match keeps the touch choice it started
        // with.
        TouchControlsSetting::Store(TouchControlsSetting::Mode::On);
    }

    // A finger down on the widget's middle and up again a moment later.
    void Tap(const std::string& name) {
        // A failed assertion here leaves only Tap, not the calling test, which goes on with the
        // failure recorded.
        GameObject* go = Tappable(name);
        ASSERT_NE(go, nullptr) << name << " is not there to tap";
        const int finger = nextFinger++;
        input->TouchDown(finger, Centre(go));
        // The press and the release need frames between them, so that the UI sees the finger down
        // before it goes up. The steps after the release let the click take effect before the
        // caller checks it.
        rt.Step(3);
        input->TouchUp(finger);
        rt.Step(3);
    }

    // Shown asks only whether an active object has the name; CanTap also asks that a finger would
    // reach it.
    static bool Shown(const std::string& name) { return FindAny(name) != nullptr; }
    static bool CanTap(const std::string& name) { return Tappable(name) != nullptr; }
    static bool InScene(const char* scene) {
        Scene* active = SceneManager::GetActiveScene();
        return active && active->name() == scene;
    }

    // Waits for both buttons to be tappable, not just for the scene to be active, and gives up
    // after 900 steps.
    void BootToMenu() {
        content::BootScenes();
        ASSERT_TRUE(
            rt.StepUntil([] { return InScene("Menu") && CanTap("PlayButton") && CanTap("SettingsButton"); }, 900));
        rt.Step(30);  // the menu settles (views, bars)
    }

    // Must start from the menu with its play button reachable. The Game scene can be active before
    // the match runs, so the wait also asks for the Started state.
    void TapIntoTheMatch() {
        Tap("PlayButton");
        ASSERT_TRUE(rt.StepUntil(
            [] { return InScene("Game") && GameplayManager::state == GameplayManager::State::Started; }, 3000))
            << "Play, tapped, did not start a match";
        rt.Step(10);
    }

    static MovementCharacterController* Player() { return FindObjectOfType<MovementCharacterController>(); }
};

// One walk through the menus, where each section relies on the Back tap before it: the next entry
// button can be tapped only once the main view is reachable again.
TEST_F(TouchPlayTest, TheMenusGoByTapsAloneWithEveryControlFingerSized) {
    BootToMenu();
    EXPECT_EQ(TooSmall(), "") << "main view";

    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsScreen"));
    EXPECT_EQ(TooSmall(), "") << "settings";
    // The touch controls' three choices, each stored at a tap.
    const std::pair<const char*, TouchControlsSetting::Mode> choices[] = {
        {"TouchOff", TouchControlsSetting::Mode::Off},
        {"TouchAuto", TouchControlsSetting::Mode::Auto},
        {"TouchOn", TouchControlsSetting::Mode::On}};
    // SetUp stored On, so beginning with Off makes the first tap a real change, and ending with On
    // leaves the touch controls on for the match started at the end.
    for (const auto& [button, mode] : choices) {
        Tap(button);
        EXPECT_EQ(TouchControlsSetting::Stored(), mode) << button;
    }
    Tap("BackButton");
    EXPECT_FALSE(Shown("SettingsScreen")) << "Back closes the settings";

    Tap("HelpButton");
    ASSERT_TRUE(Shown("HelpScreen"));
    EXPECT_EQ(TooSmall(), "") << "help";
    Tap("BackButton");
    EXPECT_FALSE(Shown("HelpScreen")) << "Back closes the help";

    for (const char* entry : {"SkinsButton", "WeaponsButton"}) {
        Tap(entry);
        rt.Step(20);  // the view's transition
        // The store screens are recognised by the main view's play button being out of reach, and
        // its return marks the way back.
        ASSERT_FALSE(CanTap("PlayButton")) << entry << " opened its store screen";
        EXPECT_EQ(TooSmall(), "") << entry;
        Tap("TabMEGA");
        EXPECT_EQ(TooSmall(), "") << entry << ", second tab";
        Tap("BackButton");
        rt.Step(20);
        EXPECT_TRUE(CanTap("PlayButton")) << "Back from " << entry;
    }

    // The arena row: each tap the next arena, the last one back to the first.
    for (const char* next : {"HARBOUR", "CITY"}) {
        Tap("ArenaButton");
        EXPECT_EQ(FindAny("ArenaName")->GetComponent<ui::Text>()->text, next);
    }

    TapIntoTheMatch();
}

TEST_F(TouchPlayTest, TheMatchScreensGoByTapsAloneWithEveryControlFingerSized) {
    // Set before the match starts; eight seconds of play bring the end screen within the 1500
    // steps waited for below.
    content::matchSettings().matchSeconds = 8.f;
    content::matchSettings().bots = 2;
    BootToMenu();
    TapIntoTheMatch();
    ASSERT_TRUE(Shown("TouchControls")) << "the setting is on";
    EXPECT_EQ(TooSmall(), "") << "the match HUD";

    Tap("PauseButton");
    ASSERT_EQ(GameplayManager::state, GameplayManager::State::Paused) << "II pauses";
    EXPECT_EQ(TooSmall(), "") << "pause";
    // The pause screen's ControlsButton opens the same HelpScreen that the menu reaches through
    // HelpButton. Each Back must close just that screen and keep the match paused.
    for (const auto& [open, screen] :
         {std::pair{"SettingsButton", "SettingsScreen"}, {"ControlsButton", "HelpScreen"}}) {
        Tap(open);
        ASSERT_TRUE(Shown(screen)) << open;
        EXPECT_EQ(TooSmall(), "") << screen;
        Tap("BackButton");
        EXPECT_FALSE(Shown(screen)) << "Back closes " << screen;
        EXPECT_EQ(GameplayManager::state, GameplayManager::State::Paused) << "and leaves the pause";
    }
    Tap("ResumeButton");
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::Started) << "Resume is the way back";

    ASSERT_TRUE(rt.StepUntil([] { return CanTap("MenuButton"); }, 1500)) << "the end screen";
    rt.Step(60);
    EXPECT_EQ(TooSmall(), "") << "end screen";
    Tap("MenuButton");
    EXPECT_TRUE(rt.StepUntil([] { return InScene("Menu"); }, 900));
}

// Both thumbs at once: the left one walks the player to the right of the
// view while the right one aims ahead and fires.
TEST_F(TouchPlayTest, TwoFingersMoveAndAimAtOnce) {
    BootToMenu();
    TapIntoTheMatch();
    MovementCharacterController* player = Player();
    ASSERT_NE(player, nullptr);
    auto* shooter = player->PlayerController->ShooterController.get();
    ASSERT_NE(shooter, nullptr);
    // Rounds and position are taken before any finger goes down, as the baseline for the checks
    // after the drag.
    const int rounds = shooter->RoundsInHand();
    const Vector3 start = player->transform()->position();

    GameObject* moveStick = FindAny("MoveStick");
    ASSERT_NE(moveStick, nullptr) << "the touch HUD is up";
    const Vector2 stick = Centre(moveStick);
    // On this screen the point is about (557, 234), right of the middle at 422.
    const Vector2 aim{kPhoneWidth * 0.66f, kPhoneHeight * 0.6f};  // the right half, clear of the buttons
    input->TouchDown(1, stick);
    input->TouchDown(2, aim);
    // Both presses need a frame at their starting points, so that the moves after it are read as
    // drags, 80 px right and 60 px up, and not as presses elsewhere.
    rt.Step();
    input->TouchMove(1, stick + Vector2(80, 0));
    input->TouchMove(2, aim + Vector2(0, 60));
    rt.Step(50);

    // The camera looks down at a slant, so its forward is flattened to the ground and normalised
    // again. Swapping x and z with one sign turned gives the right-hand direction: forward (0, 0,
    // 1) gives right (1, 0, 0).
    Vector3 forward = Camera::main()->transform()->forward();
    forward.y = 0;
    forward = Normalized(forward);
    const Vector3 right(forward.z, 0, -forward.x);
    const Vector3 moved = player->transform()->position() - start;
    EXPECT_GT(glm::dot(moved, right), 2.f) << "the left thumb walks to the right";
    // A dot product of two unit vectors above 0.8 allows about 37 degrees between the player's
    // facing and the view.
    EXPECT_GT(glm::dot(player->transform()->forward(), forward), 0.8f) << "the right thumb turns the player ahead";
    EXPECT_LT(shooter->RoundsInHand(), rounds) << "and holding it fires";

    input->TouchUp(1);
    input->TouchUp(2);
    rt.Step(3);
    EXPECT_FALSE(player->PlayerController->RightStickTouched());
    EXPECT_FALSE(FindAny("AimStick")) << "the aim stick goes with the finger";
}

// Each round button of the touch HUD, tapped or held by a finger, does what its key does.
TEST_F(TouchPlayTest, EveryTouchButtonDoesWhatItsKeyDoes) {
    BootToMenu();
    TapIntoTheMatch();
    MovementCharacterController* player = Player();
    ASSERT_NE(player, nullptr);
    TopDownShooter::ShooterController* shooter = player->PlayerController->ShooterController.get();
    // A second weapon, as from a pick-up.
    ASSERT_TRUE(shooter->AddWeaponWhitBullets(shooter->CurrentDbWeaponIndex == 0 ? 1 : 0, 30));
    rt.Step(2);
    // NEXT and DROP below need another weapon to change to.
    ASSERT_EQ(shooter->WeaponsBullets.size(), 2u);
    // Presses a button for a chosen number of frames, 2 for a tap and 40 for the jetpack, then
    // lifts the finger, which frees id 9 for the next call.
    auto hold = [&](const std::string& name, int frames) {
        GameObject* button = Tappable(name);
        ASSERT_NE(button, nullptr) << name;
        input->TouchDown(9, Centre(button));
        rt.Step(frames);
        input->TouchUp(9);
        rt.Step();
    };
    auto* mover = player->GetComponent<CharacterController>();
    float ground = 0.f;
    auto height = [&] { return player->transform()->position().y - ground; };
    // Waits for a landing, lets the player settle for five steps and stores that level as the zero
    // for height(). It has to run before each height check that should start from the floor.
    auto grounded = [&] {
        const bool landed = rt.StepUntil([&] { return mover->isGrounded(); }, 600);
        rt.Step(5);
        ground = player->transform()->position().y;
        return landed && mover->isGrounded();
    };

    // Fire a few rounds with the aim area, then RELOAD.
    input->TouchDown(8, {kPhoneWidth * 0.66f, kPhoneHeight * 0.6f});
    input->TouchMove(8, {kPhoneWidth * 0.66f, kPhoneHeight * 0.6f + 50.f});
    rt.Step(40);
    input->TouchUp(8);
    rt.Step(30);
    // Reloading needs a magazine that is not full, so the burst must have spent something.
    ASSERT_LT(shooter->RoundsInHand(), shooter->MagazineCapacityInHand());
    hold("ReloadButton", 2);
    EXPECT_TRUE(shooter->PlayerIsReloading()) << "RELOAD";
    rt.Step(240);

    const int inHand = shooter->CurrentDbWeaponIndex;
    hold("NextWeaponButton", 2);
    EXPECT_NE(shooter->CurrentDbWeaponIndex, inHand) << "NEXT";
    // NEXT has put the added weapon in hand, so the first slot brings the starting one back. DROP
    // then removes that one, taking the count from 2 to 1 and leaving the other in hand.
    hold("WeaponSlot1", 2);
    EXPECT_EQ(shooter->CurrentDbWeaponIndex, inHand) << "a tap on the first slot";
    const size_t carried = shooter->WeaponsBullets.size();
    hold("DropButton", 2);
    EXPECT_EQ(shooter->WeaponsBullets.size(), carried - 1) << "DROP";
    EXPECT_NE(shooter->CurrentDbWeaponIndex, inHand);

    ASSERT_TRUE(grounded());
    hold("JumpButton", 2);
    // Height is read 11 steps after the press, while the player is still in the air.
    rt.Step(8);
    EXPECT_GT(height(), 0.3f) << "JUMP";
    ASSERT_TRUE(grounded());
    hold("JetpackButton", 40);
    EXPECT_GT(height(), 1.f) << "JET, held";
    // Given right after the jetpack, with no landing in between, because the glide is tested in
    // the air.
    player->ActivateDeactivateSlowFall(true);  // as the glide zone gives it
    hold("SlowFallButton", 2);
    rt.Step(2);
    EXPECT_TRUE(player->isGliding()) << "GLIDE in the air";
    // The dash starts from a settled landing, and its vertical part is dropped below, so falling
    // cannot count as distance.
    ASSERT_TRUE(grounded());
    const Vector3 before = player->transform()->position();
    hold("DashButton", 2);
    rt.Step(30);
    Vector3 dashed = player->transform()->position() - before;
    dashed.y = 0;
    EXPECT_GT(Magnitude(dashed), 2.f) << "DASH";
}

TEST_F(TouchPlayTest, TheLeftStickWalksThePlayerAlongTheViewWithoutFiring) {
    BootToMenu();
    TapIntoTheMatch();
    MovementCharacterController* player = Player();
    ASSERT_NE(player, nullptr);
    auto* shooter = player->PlayerController->ShooterController.get();
    const int rounds = shooter->RoundsInHand();
    GameObject* moveStick = FindAny("MoveStick");
    ASSERT_NE(moveStick, nullptr) << "the touch HUD is up";
    const Vector2 stick = Centre(moveStick);
    const struct {
        const char* way;
        Vector2 push;  // px from the stick's middle
        float alongRight, alongForward;
    } ways[] = {{"right", {80, 0}, 1, 0}, {"up", {0, 80}, 0, 1}, {"left", {-80, 0}, -1, 0}, {"down", {0, -80}, 0, -1}};
    for (const auto& w : ways) {
        // Taken anew for each direction, since the camera may have moved with the player during
        // the last walk.
        Vector3 forward = Camera::main()->transform()->forward();
        forward.y = 0;
        forward = Normalized(forward);
        const Vector3 right(forward.z, 0, -forward.x);
        const Vector3 expected = right * w.alongRight + forward * w.alongForward;
        const Vector3 start = player->transform()->position();
        input->TouchDown(7, stick);
        rt.Step();
        input->TouchMove(7, stick + w.push);
        rt.Step(30);
        input->TouchUp(7);
        rt.Step(10);
        Vector3 moved = player->transform()->position() - start;
        moved.y = 0;
        // The first check asks for distance along the expected way, the second for direction,
        // within about 26 degrees. Moving 3 along it and 1 aside gives 0.95 and passes; 3 along
        // and 2 aside gives 0.83 and fails.
        EXPECT_GT(glm::dot(moved, expected), 1.5f) << w.way;
        EXPECT_GT(glm::dot(Normalized(moved), expected), 0.9f) << w.way;
    }
    EXPECT_EQ(shooter->RoundsInHand(), rounds) << "walking is not firing";

    // The match keeps its answer: a bot spawned after the choice changed still
    // carries the player's value and keeps the HUD's stick up.
    TouchControlsSetting::Store(TouchControlsSetting::Mode::Off);
    GameObject* bot = Instantiate(content::BotCharacterPrefab());
    EXPECT_TRUE(bot->GetComponent<TopDownShooter::PlayerController>()->UseVirtualJoyStick);
    EXPECT_TRUE(Shown("MoveStick"));
}

}  // namespace
