#include "content/characters/TouchControls.h"

#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/CanvasRelationManager.h"
#include "game/character/HudButton.h"
#include "game/character/Joystick.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/character/RightStickController.h"
#include "game/character/TouchControlsSetting.h"
#include "game/combat/ShowPlayerWeapons.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

constexpr float kStickSize = 220.f;
constexpr float kButtonSize = 110.f;  // 60 px on a phone held sideways, past the 44 a fingertip needs
constexpr float kButtonStep = 125.f;  // centre to centre

// The player's character, found when a button is first pressed (it is spawned after the HUD).
MovementCharacterController* Player() {
    // The search is repeated as long as the reference is empty, so a press before the player
    // exists yields null and a later one can still find it. Callers have to test the result.
    static Ref<MovementCharacterController> cached;
    if (!cached) cached = Ref<MovementCharacterController>(FindObjectOfType<MovementCharacterController>());
    return cached.get();
}

// A stick whose base circle fills `root`; the knob sits in the circle's middle.
Joystick* MakeStick(GameObject* root, Vector2 circlePivot, bool circleCatchesPointer) {
    ui::Image* circle = art::MakeImage(root, "Circle", art::sprite("Ring"), Color(1, 1, 1, 0.55f));
    art::Layout(circle->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, circlePivot,
                (circlePivot - Vector2(0.5f)) * kStickSize, {kStickSize, kStickSize});
    circle->raycastTarget = circleCatchesPointer;
    ui::Image* knob = art::MakeImage(circle->gameObject(), "Knob", art::sprite("Circle"), Color(1, 1, 1, 0.8f));
    art::Layout(knob->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    knob->raycastTarget = false;
    auto* stick = engine::AddComponent<Joystick>(root);
    stick->JoystickOutCircle = Ref<ui::Image>(circle);
    stick->Stick = Ref<ui::Image>(knob);
    stick->Threshold = 0.1f;
    return stick;
}

HudButton* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                      const Color& color) {
    ui::Image* face = art::MakeImage(parent, name, art::sprite("Circle"), color);
    art::Layout(face->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, position, {kButtonSize, kButtonSize});
    ui::Text* text = art::MakeText(face->gameObject(), "Label", label, 22, Color::white(), true);
    text->rectTransform()->Stretch();
    text->alignment = ui::TextAnchor::MiddleCenter;
    return engine::AddComponent<HudButton>(face->gameObject());
}

// The player's input router, for the buttons that go the keys' way.
PlayerController* Router() {
    MovementCharacterController* p = Player();
    return p ? p->PlayerController.get() : nullptr;
}

// A button whose press is its key going down.
void TapButton(GameObject* canvas, const std::string& name, const std::string& label, Vector2 position,
               const Color& color, void (PlayerController::*press)()) {
    MakeButton(canvas, name, label, position, color)->onPress.AddListener([press] {
        if (PlayerController* input = Router()) (input->*press)();
    });
}

}  // namespace

void BuildTouchControls() {
    art::EnsureAssets();
    GameObject* canvas = engine::CreateObject("TouchControls");
    art::MakeOverlayCanvas(canvas, 20);

    // Movement: anchored at the bottom left, its circle's pivot in the corner.
    GameObject* left = art::Child(canvas, "MoveStick");
    art::Layout(left, {0, 0}, {0, 0}, {0, 0}, {60, 60}, {kStickSize, kStickSize});
    Joystick* moveStick = MakeStick(left, {0, 0}, true);

    // Aim: the right half catches the finger and brings the stick under it.
    GameObject* area = art::Child(canvas, "AimArea");
    art::Layout(area, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::Image* catcher = engine::AddComponent<ui::Image>(area);
    catcher->color = Color(0, 0, 0, 0);
    GameObject* aim = art::Child(area, "AimStick");
    art::Layout(aim, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStickSize, kStickSize});
    Joystick* aimStick = MakeStick(aim, {0.5f, 0.5f}, false);
    engine::AddComponent<RightStickController>(area)->m_joystick = Ref<Joystick>(aimStick);

    auto* relation = engine::AddComponent<CanvasRelationManager>(canvas);
    relation->JoystickControllerLeft = Ref<Joystick>(moveStick);
    relation->JoystickControllerRight = Ref<Joystick>(aimStick);

    // Buttons over the aim area, three columns from the bottom-right corner:
    // the moves nearest the thumb, the weapon's buttons further in. They wait
    // for the match (and stop with a pause) like the keys do.
    const float x[3] = {-85.f, -85.f - kButtonStep, -85.f - 2.f * kButtonStep};
    const float y[3] = {85.f, 85.f + kButtonStep, 85.f + 2.f * kButtonStep};
    TapButton(canvas, "JumpButton", "JUMP", {x[0], y[0]}, Color(0.25f, 0.6f, 0.95f, 0.8f),
              &PlayerController::PressJump);
    TapButton(canvas, "DashButton", "DASH", {x[1], y[0]}, Color(0.3f, 0.8f, 0.5f, 0.8f), &PlayerController::PressDash);
    HudButton* jetpack = MakeButton(canvas, "JetpackButton", "JET", {x[0], y[1]}, Color(0.95f, 0.55f, 0.2f, 0.8f));
    jetpack->onPress.AddListener([] {
        if (PlayerController* input = Router()) input->ActivateJetPack(true);
    });
    jetpack->onRelease.AddListener([] {
        if (PlayerController* input = Router()) input->ActivateJetPack(false);
    });
    HudButton* glide = MakeButton(canvas, "SlowFallButton", "GLIDE", {x[1], y[1]}, Color(0.85f, 0.75f, 0.3f, 0.8f));
    glide->onPress.AddListener([] {
        if (PlayerController* input = Router()) input->ActivateSlowFall();
    });
    TapButton(canvas, "ReloadButton", "RELOAD", {x[2], y[0]}, Color(0.5f, 0.5f, 0.55f, 0.8f),
              &PlayerController::PressReload);
    TapButton(canvas, "DropButton", "DROP", {x[2], y[1]}, Color(0.55f, 0.4f, 0.4f, 0.8f), &PlayerController::PressDrop);
    // The next carried weapon, as the mouse wheel and a pad's right shoulder.
    HudButton* next = MakeButton(canvas, "NextWeaponButton", "NEXT", {x[0], y[2]}, Color(0.4f, 0.45f, 0.7f, 0.8f));
    next->onPress.AddListener([] {
        if (auto* weapons = FindObjectOfType<ShowPlayerWeapons>()) weapons->SelectNext(1);
    });

    engine::SetActive(canvas, TouchControlsSetting::ForMatch());
}

}  // namespace content
