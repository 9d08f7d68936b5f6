/*
 * Checks how input travels from its source to the character controller. The first part builds
 * joystick widgets on a canvas and calls their pointer handlers directly, reading back the axes
 * and the knob. The second part treats the controller as a router: a bot brain comes first, then
 * the HUD sticks when the touch flag is set, and otherwise mouse, keyboard or game pad. The touch
 * flag is set while the object is inactive, because the controller acts on it when it wakes.
 * Device input is followed by a step before it is read.
 */
#include <string>

#include "CharacterFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CanvasRelationManager.h"
#include "game/character/IBotInput.h"
#include "game/character/INamedCharacter.h"
#include "game/character/Joystick.h"
#include "game/character/RightStickController.h"
#include "game/progression/DatabaseManager.h"

namespace character_test {
namespace {

using ui::Image;
using ui::PointerEventData;
using ui::RectTransform;

// ---------------------------------------------------------------- joystick widgets

struct Hud {
    GameObject* canvas = nullptr;
    explicit Hud() {
        canvas = GameObject::Create("HUD");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }
    // A 200 x 200 stick whose circle centre sits at `centre` on the screen.
    Joystick* MakeStick(const std::string& name, const Vector2& pivot, const Vector2& centre, bool circleCatchesPointer,
                        Transform* parent = nullptr) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetParent(parent ? parent : canvas->transform(), false);
        auto* rootRect = root->AddComponent<RectTransform>();
        // Under the canvas the lower left corner is the anchor, so anchoredPosition is the screen
        // point itself. Under a given parent the stick sits in that parent's middle and `centre`
        // goes unused.
        rootRect->anchorMin = rootRect->anchorMax = parent ? Vector2(0.5f) : Vector2(0);
        rootRect->pivot = Vector2(0.5f);
        rootRect->sizeDelta = {200, 200};
        rootRect->anchoredPosition = parent ? Vector2(0) : centre;
        GameObject* circle = GameObject::Create(name + " circle");
        circle->transform()->SetParent(root->transform(), false);
        auto* circleRect = circle->AddComponent<RectTransform>();
        circleRect->anchorMin = circleRect->anchorMax = Vector2(0.5f);
        circleRect->pivot = pivot;
        circleRect->sizeDelta = {200, 200};
        // Cancels the shift of the pivot, so that the circle's middle stays on the root: a pivot
        // of {0, 0} gives {-100, -100}, the lower left corner of the 200 wide square.
        circleRect->anchoredPosition = (pivot - Vector2(0.5f)) * 200.f;
        auto* circleImage = circle->AddComponent<Image>();
        // The raycast flag selects the stick's mode: a circle that catches the pointer makes it
        // anchored, one that does not makes it centred.
        circleImage->raycastTarget = circleCatchesPointer;
        GameObject* knob = GameObject::Create(name + " knob");
        knob->transform()->SetParent(circle->transform(), false);
        auto* knobRect = knob->AddComponent<RectTransform>();
        knobRect->sizeDelta = {60, 60};
        auto* stick = root->AddComponent<Joystick>();
        // Both images are assigned before the first step, since a stick that goes through it
        // without them logs them as missing.
        stick->JoystickOutCircle = Ref<Image>(circleImage);
        stick->Stick = Ref<Image>(knob->AddComponent<Image>());
        return stick;
    }
};

PointerEventData At(const Vector2& p) {
    PointerEventData e;
    e.position = p;
    return e;
}

// Measured from the knob's anchor in the circle, so {0, 0} means that the knob rests in the
// middle.
Vector2 Knob(Joystick* stick) { return stick->Stick->GetComponent<RectTransform>()->anchoredPosition; }

TEST(JoystickTest, OutputsFromCentreToBeyondTheRimInBothModes) {
    TestRuntime rt{0.02f};
    Hud hud;
    const Vector2 c{300, 300};
    // The knob's travel stops at a third of the circle's width, 200 / 3 or about 66.7, although an
    // output of 1 is reached only at the rim, 100 from the centre.
    const float third = 200.f / 3.f;
    // The outputs go on growing past the rim while the knob stays at its limit: a touch 200 to the
    // right gives 2 with the knob at 66.7. The dead zone works per axis and on the outputs alone:
    // at {5, 80} the horizontal output is 0 and the vertical 0.8, yet the knob still moves 0.05 *
    // 66.7, about 3.3, to the side. The corner pivots check that distances are taken from the
    // circle's middle, wherever its pivot lies.
    const struct {
        const char* label;
        Vector2 pivot;
        bool anchored;
        Vector2 touch;
        float h, v;
        Vector2 knob;
    } cases[] = {
        {"anchored, corner pivot, centre", {0, 0}, true, c, 0, 0, {0, 0}},
        {"anchored, right rim", {0, 0}, true, c + Vector2(100, 0), 1, 0, {third, 0}},
        {"anchored, left rim", {0, 0}, true, c - Vector2(100, 0), -1, 0, {-third, 0}},
        {"anchored, top rim", {0, 0}, true, c + Vector2(0, 100), 0, 1, {0, third}},
        {"anchored, beyond the rim", {0, 0}, true, c + Vector2(200, 0), 2, 0, {third, 0}},
        {"anchored, dead zone on one axis", {0, 0}, true, c + Vector2(5, 80), 0, 0.8f, {0.05f * third, 0.8f * third}},
        {"anchored, far corner pivot, centre", {1, 1}, true, c, 0, 0, {0, 0}},
        {"anchored, far corner pivot, bottom rim", {1, 1}, true, c - Vector2(0, 100), 0, -1, {0, -third}},
        {"centred, centre", {0.5f, 0.5f}, false, c, 0, 0, {0, 0}},
        {"centred, right rim", {0.5f, 0.5f}, false, c + Vector2(100, 0), 1, 0, {third, 0}},
        {"centred, beyond the rim", {0.5f, 0.5f}, false, c - Vector2(0, 300), 0, -3, {0, -third}},
        {"centred, dead zone", {0.5f, 0.5f}, false, c + Vector2(-4, 4), 0, 0, {-0.04f * third, 0.04f * third}},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        // Earlier sticks stay on the same spot, which does not disturb the later ones because the
        // handlers are called directly and no ray has to pick a widget.
        Joystick* stick = hud.MakeStick("Stick" + std::to_string(n++), k.pivot, c, k.anchored);
        rt.Step();
        PointerEventData e = At(k.touch);
        stick->OnPointerDown(e);
        EXPECT_TRUE(stick->IsTouched);
        EXPECT_NEAR(stick->Horizontal, k.h, 1e-4f);
        EXPECT_NEAR(stick->Vertical, k.v, 1e-4f);
        EXPECT_NEAR(Knob(stick).x, k.knob.x, 1e-2f);
        EXPECT_NEAR(Knob(stick).y, k.knob.y, 1e-2f);
        // Unlike the two axes, InputDirection keeps within length 1 even for a touch beyond the
        // rim.
        EXPECT_LE(engine::Magnitude(stick->InputDirection), 1.f + 1e-5f);
        // Release has to clear both axes and the knob by itself, with no step in between.
        stick->OnPointerUp(e);
        EXPECT_FALSE(stick->IsTouched);
        EXPECT_EQ(stick->Horizontal, 0.f);
        EXPECT_EQ(stick->Vertical, 0.f);
        EXPECT_EQ(Knob(stick), Vector2(0));
    }
}

TEST(JoystickTest, ReportsEachMissingImage) {
    TestRuntime rt{0.02f};
    // Neither image is assigned and both messages are expected, so reporting the first must not
    // cut the check short.
    GameObject::Create("Bare stick")->AddComponent<Joystick>();
    rt.Step();
    EXPECT_TRUE(rt.log().Contains("Missing JoystickOutCircle image"));
    EXPECT_TRUE(rt.log().Contains("Missing Stick image"));
}

TEST(JoystickTest, FloatingStickAppearsUnderTheFingerAndHidesOnRelease) {
    TestRuntime rt{0.02f};
    Hud hud;
    GameObject* area = GameObject::Create("Right area");
    area->transform()->SetParent(hud.canvas->transform(), false);
    auto* areaRect = area->AddComponent<RectTransform>();
    // The anchors stretch the touch area over the right half of the canvas, and a sizeDelta of
    // zero adds nothing to that.
    areaRect->anchorMin = {0.5f, 0};
    areaRect->anchorMax = {1, 1};
    areaRect->sizeDelta = {0, 0};
    Joystick* stick = hud.MakeStick("Aim", {0.5f, 0.5f}, {0, 0}, true, area->transform());
    auto* right = area->AddComponent<RightStickController>();
    right->m_joystick = Ref<Joystick>(stick);
    // The stick goes through the first step hidden, so the touch below has to bring it up.
    stick->gameObject()->SetActive(false);
    rt.Step();
    // MakeStick switched the raycast target on, so finding it off shows that the setup has put the
    // stick into centred mode by now.
    EXPECT_FALSE(stick->JoystickOutCircle->raycastTarget) << "centred mode";

    PointerEventData e = At({1000, 200});
    right->OnPointerDown(e);
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    EXPECT_TRUE(stick->IsTouched);
    EXPECT_NEAR(stick->Horizontal, 0.f, 1e-4f) << "centred where the finger landed";
    EXPECT_NEAR(stick->Vertical, 0.f, 1e-4f);
    // The stick's centre is now at {1000, 200}, so 50 further down is half of the 100 to the rim:
    // -0.5.
    e.position = {1000, 150};
    right->OnDrag(e);
    EXPECT_NEAR(stick->Vertical, -0.5f, 1e-4f);
    right->OnPointerUp(e);
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    EXPECT_EQ(stick->Vertical, 0.f);
    right->OnDrag(e);
    EXPECT_EQ(stick->Vertical, 0.f) << "no drag while hidden";
}

// ---------------------------------------------------------------- the router's sources

class FakeBrain : public Component, public IBotInput, public INamedCharacter {
public:
    // The four axes return different values, so that a mix-up between them would show in the test.
    float GetHorizontalValue() override { return 0.25f; }
    float GetVerticalValue() override { return -0.5f; }
    float GetHorizontal2Value() override { return 0.75f; }
    float GetVertical2Value() override { return 1.f; }
    Vector3 GetMouseDirection() override { return {3, 0, 4}; }
    bool RightStickTouched() override { return attack; }
    std::string CharacterName() override { return "Cobra"; }
    // Starts set and can be cleared from a test, which shows that the router follows the flag.
    bool attack = true;
};

using RouterTest = CharacterScene;

TEST_F(RouterTest, BotBrainWinsOverTouchAndDevices) {
    GameObject* bot = GameObject::Create("Bot");
    // Kept inactive while it is put together, so that the brain and the touch flag are in place
    // before the controller wakes.
    bot->SetActive(false);
    bot->AddComponent<FakeBrain>();
    auto* router = bot->AddComponent<PlayerController>();
    router->UseVirtualJoyStick = true;
    bot->SetActive(true);
    // The key and the button compete with the brain: were the router to read them, the values
    // below would differ from the brain's.
    input->PressKey(KeyCode::D);
    input->SetMouseButton(1, true);
    rt.Step(20);
    EXPECT_TRUE(router->UseAIControl());
    EXPECT_EQ(router->GetHorizontalValue(), 0.25f);
    EXPECT_EQ(router->GetVerticalValue(), -0.5f);
    EXPECT_EQ(router->GetHorizontal2Value(), 0.75f);
    EXPECT_EQ(router->GetVertical2Value(), 1.f);
    EXPECT_EQ(router->GetMouseDirection(), Vector3(3, 0, 4));
    bot->GetComponent<FakeBrain>()->attack = false;
    EXPECT_FALSE(router->RightStickTouched()) << "the bot's attack flag, not the right mouse button";
    EXPECT_FALSE(router->LeftStickTouched());
    EXPECT_EQ(router->ID(), "Cobra");
}

TEST_F(RouterTest, DesktopAimsOnlyWithTheLeftButtonAndFiresOnlyWithTheRight) {
    Spawn({2, 0, 1});
    Land();
    // Turns a ground point into a mouse position, so that the aim can be foretold: {7, 0, 4} minus
    // the player's place, about {5, 0, 3} after a spawn at {2, 0, 1}. The checks use the player's
    // actual position instead of the spawn point.
    const Vector3 screen = camera->WorldToScreenPoint({7, 0, 4});
    input->SetMousePosition({screen.x, screen.y});
    rt.Step();
    EXPECT_EQ(pc->GetMouseDirection(), Vector3(0));
    EXPECT_FALSE(pc->RightStickTouched());

    input->SetMouseButton(0, true);
    rt.Step();
    const Vector3 d = pc->GetMouseDirection();
    const Vector3 at = player->transform()->position();
    EXPECT_NEAR(d.x, 7.f - at.x, 0.05f);
    EXPECT_EQ(d.y, 0.f);
    EXPECT_NEAR(d.z, 4.f - at.z, 0.05f);
    EXPECT_EQ(pc->GetHorizontal2Value(), d.x);
    EXPECT_FALSE(pc->RightStickTouched()) << "aiming is not firing";

    input->SetMouseButton(0, false);
    input->SetMouseButton(1, true);
    rt.Step();
    EXPECT_TRUE(pc->RightStickTouched());
    EXPECT_EQ(pc->GetMouseDirection(), Vector3(0)) << "firing is not aiming";

    // Nothing on the ground layer under the pointer: nothing to aim at.
    input->SetMouseButton(0, true);
    rt.Step();
    // Set after the step: the direction is worked out when it is asked for, so the empty layer
    // mask counts at once and the pointer finds no ground.
    pc->GroundLayer = 0;
    EXPECT_EQ(pc->GetMouseDirection(), Vector3(0));
}

TEST_F(RouterTest, ButtonsHeldOverABlockingScreenBelongToTheUi) {
    Spawn({2, 0, 1});
    Land();
    // The event system and the raycaster on the canvas are what let a pointer be found over the
    // panel; without them the press would not be seen as the UI's.
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvasObject = GameObject::Create("Hud");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::RectTransform>();
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvasObject->transform(), false);
    auto* rect = panel->AddComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {100, 100};
    rect->sizeDelta = {120, 120};
    panel->AddComponent<ui::Image>();
    input->SetMousePosition({100, 100});
    // The button stays down from here on. Between the two checks only the pointer moves, so the
    // change of result comes from leaving the panel.
    input->SetMouseButton(1, true);
    rt.Step();
    EXPECT_FALSE(pc->RightStickTouched()) << "a press on the panel is the UI's";
    input->SetMousePosition({900, 500});
    rt.Step();
    EXPECT_TRUE(pc->RightStickTouched()) << "off the panel the button fires again";
}

TEST_F(RouterTest, GamePadAimsWithTheRightStickAlongTheViewAndFiresWithTheTrigger) {
    Spawn();
    GamepadState pad;
    // The stick gives a direction of length 1; the router turns it by the camera's view into a
    // world direction and scales it to kPadAimReach.
    pad.rightStick = {1, 0};
    pad.rightTrigger = 0.9f;
    input->SetGamepad(0, pad);
    rt.Step();
    const Vector3 d = pc->GetMouseDirection();
    EXPECT_NEAR(d.x, PlayerController::kPadAimReach, 1e-3f) << "camera looks along +z, so right is +x";
    EXPECT_NEAR(d.z, 0.f, 1e-3f);
    EXPECT_TRUE(pc->RightStickTouched());
}

TEST_F(RouterTest, GamePadButtonsReachEveryMoveOfTheKeyboard) {
    Spawn();
    Land();
    using Read = bool (*)(PlayerController&);
    // The lambdas capture nothing, so they convert to the plain function pointer Read. Count names
    // no button and must not reach held.set, so it can stand for the left trigger, which is an
    // analogue value and not a bit.
    const struct {
        const char* name;
        GamepadButton button;  // Count: the left trigger instead
        Read read;
    } cases[] = {
        {"A jumps", GamepadButton::South, [](PlayerController& p) { return p.GetJumpValue(); }},
        {"B dashes", GamepadButton::East, [](PlayerController& p) { return p.GetDashValue(); }},
        {"X reloads", GamepadButton::West, [](PlayerController& p) { return p.GetReloadWeaponValue(); }},
        {"d-pad down drops", GamepadButton::DpadDown, [](PlayerController& p) { return p.GetDropWeaponValue(); }},
        {"Y glides", GamepadButton::North, [](PlayerController& p) { return p.GetSlowFallValue(); }},
        {"left trigger flies", GamepadButton::Count, [](PlayerController& p) { return p.GetJetPackValue(); }},
    };
    for (const auto& c : cases) {
        GamepadState pad;
        if (c.button == GamepadButton::Count) pad.leftTrigger = 0.9f;
        else pad.held.set(static_cast<size_t>(c.button));
        input->SetGamepad(0, pad);
        rt.Step();
        EXPECT_TRUE(c.read(*pc)) << c.name;
        // An empty pad state lets go, and the step after it must bring the read back to false
        // before the next button is tried.
        input->SetGamepad(0, GamepadState{});
        rt.Step();
        EXPECT_FALSE(c.read(*pc)) << c.name << ", released";
    }
    // And the press moves the character, not only the router.
    rt.Step(30);
    Land();
    GamepadState a;
    a.held.set(static_cast<size_t>(GamepadButton::South));
    input->SetGamepad(0, a);
    rt.Step(2);
    EXPECT_GT(move->velocity().y, 0.f) << "A leaves the ground";
}

TEST_F(RouterTest, TouchReadsTheHudSticksAndTheButtonLatches) {
    Hud hud;
    Joystick* left = hud.MakeStick("Move", {0, 0}, {200, 200}, true);
    Joystick* right = hud.MakeStick("Aim", {0.5f, 0.5f}, {1000, 200}, false);
    // The router gets the HUD sticks through this relation, so both are entered before the hero is
    // activated.
    auto* relation = hud.canvas->AddComponent<CanvasRelationManager>();
    relation->JoystickControllerLeft = Ref<Joystick>(left);
    relation->JoystickControllerRight = Ref<Joystick>(right);

    GameObject* hero = GameObject::Create("Hero");
    hero->SetActive(false);
    auto* router = hero->AddComponent<PlayerController>();
    router->UseVirtualJoyStick = true;
    hero->SetActive(true);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_TRUE(right->gameObject()->activeSelf());
    rt.Step();

    // The touch lies 100 to the right of the left stick's centre at {200, 200}, which is the rim,
    // so the axis is 1. The right stick is later touched 100 below its centre and gives -1.
    PointerEventData e = At({300, 200});
    left->OnPointerDown(e);
    EXPECT_FLOAT_EQ(router->GetHorizontalValue(), 1.f);
    EXPECT_TRUE(router->LeftStickTouched());
    input->SetMouseButton(1, true);
    rt.Step();
    EXPECT_FALSE(router->RightStickTouched()) << "the right stick decides, not the mouse";
    PointerEventData r = At({1000, 100});
    right->OnPointerDown(r);
    EXPECT_TRUE(router->RightStickTouched());
    EXPECT_FLOAT_EQ(router->GetVertical2Value(), -1.f);

    // The slow-fall press is reported once; the jetpack follows the button.
    EXPECT_FALSE(router->GetSlowFallValue());
    router->ActivateSlowFall();
    // Both reads fall in the same frame, so it is the read itself, not the passing of time, that
    // clears the press.
    EXPECT_TRUE(router->GetSlowFallValue());
    EXPECT_FALSE(router->GetSlowFallValue());
    router->ActivateJetPack(true);
    EXPECT_TRUE(router->GetJetPackValue());
    EXPECT_TRUE(router->GetJetPackValue());
    router->ActivateJetPack(false);
    EXPECT_FALSE(router->GetJetPackValue());

    // A tap on jump, dash, reload or drop reads as that key going down: in its frame only.
    using Tap = void (PlayerController::*)();
    using Read = bool (PlayerController::*)() const;
    // Each row pairs a HUD button's press with the read it should set off. The read before the tap
    // makes sure that the true after it comes from the tap.
    const struct {
        const char* name;
        Tap tap;
        Read read;
    } taps[] = {{"jump", &PlayerController::PressJump, &PlayerController::GetJumpValue},
                {"dash", &PlayerController::PressDash, &PlayerController::GetDashValue},
                {"reload", &PlayerController::PressReload, &PlayerController::GetReloadWeaponValue},
                {"drop", &PlayerController::PressDrop, &PlayerController::GetDropWeaponValue}};
    for (const auto& t : taps) {
        EXPECT_FALSE((router->*t.read)()) << t.name;
        (router->*t.tap)();
        EXPECT_TRUE((router->*t.read)()) << t.name;
        rt.Step();
        EXPECT_FALSE((router->*t.read)()) << t.name << ", a frame later";
    }

    // The aiming stick floats: a touch character made while it is hidden (a bot
    // spawning mid-match) does not bring it back.
    right->OnPointerUp(r);
    right->gameObject()->SetActive(false);
    // The late one wakes with the touch flag set, as the hero did, yet it finds the right stick
    // hidden and leaves it so, while the left one stays shown.
    GameObject* late = GameObject::Create("Late bot");
    late->SetActive(false);
    late->AddComponent<PlayerController>()->UseVirtualJoyStick = true;
    late->SetActive(true);
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());

    // A desktop character created later hides the HUD sticks again.
    GameObject* other = GameObject::Create("Other");
    // The touch flag keeps its default here and the object is already active, so the controller
    // wakes inside AddComponent and the sticks are hidden with no step in between.
    other->AddComponent<PlayerController>();
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
}

TEST_F(RouterTest, PlayersIdIsTheStoredUserNameAndStaysOnceFound) {
    // Stored before the DatabaseManager is created, so that the name is there when it is looked
    // up.
    PlayerPrefs::SetString(game::DatabaseManager::kUsernameKey, "Zed");
    auto* db = GameObject::Create("Database")->AddComponent<game::DatabaseManager>();
    Spawn();
    EXPECT_EQ(pc->ID(), "Zed");
    // The router keeps the name it found at the read above, so a rename after that does not change
    // its id.
    db->ChangePlayerName("Someone else");
    EXPECT_EQ(pc->ID(), "Zed");
}

}  // namespace
}  // namespace character_test
