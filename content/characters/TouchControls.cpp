/*
 * Builds the touch controls as one overlay canvas with two joysticks and six round buttons. The
 * sticks are stored in a CanvasRelationManager on that canvas. The buttons look the player up when
 * they are pressed and either call its movement controller directly or go on through it to the
 * input and shooter components, testing each link for null on the way. The canvas is built in full
 * whatever the control mode, and one constant then decides whether it is active.
 */
#include "content/characters/TouchControls.h"

#include <functional>

#include "content/characters/PlayerCharacter.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/CanvasRelationManager.h"
#include "game/character/HudButton.h"
#include "game/character/Joystick.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/character/RightStickController.h"
#include "game/combat/ShooterController.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

// Used for the circle and for the roots that hold it; the placement in MakeStick relies on both
// having the same size.
constexpr float kStickSize = 220.f;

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
    // The offset makes up for the pivot, so the circle covers the same square with either one. A
    // pivot of {0, 0} gives -0.5 * 220 = -110 on both axes, which puts the circle's corner on the
    // root's corner; {0.5, 0.5} gives no offset.
    art::Layout(circle->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, circlePivot,
                (circlePivot - Vector2(0.5f)) * kStickSize, {kStickSize, kStickSize});
    // The movement circle takes the finger itself. The aim circle must let it through, because the
    // area behind it is what catches touches there.
    circle->raycastTarget = circleCatchesPointer;
    ui::Image* knob = art::MakeImage(circle->gameObject(), "Knob", art::sprite("Circle"), Color(1, 1, 1, 0.8f));
    art::Layout(knob->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    // The knob lies over the middle of the circle and would otherwise take the touches meant for
    // what is below it.
    knob->raycastTarget = false;
    auto* stick = root->AddComponent<Joystick>();
    stick->JoystickOutCircle = Ref<ui::Image>(circle);
    stick->Stick = Ref<ui::Image>(knob);
    stick->Threshold = 0.1f;
    return stick;
}

// `position` runs from the parent's bottom right corner to the button's centre. With {-90, 90} and
// a size of 110, the near edges are 90 - 55 = 35 units from both screen sides.
HudButton* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                      const Color& color) {
    ui::Image* face = art::MakeImage(parent, name, art::sprite("Circle"), color);
    art::Layout(face->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, position, {110, 110});
    ui::Text* text = art::MakeText(face->gameObject(), "Label", label, 20, Color::white(), true);
    text->rectTransform()->Stretch();
    text->alignment = ui::TextAnchor::MiddleCenter;
    return face->gameObject()->AddComponent<HudButton>();
}

}  // namespace

void BuildTouchControls() {
    // Comes first because the sticks and buttons below fetch their sprites by name.
    art::EnsureAssets();
    GameObject* canvas = GameObject::Create("TouchControls");
    art::MakeOverlayCanvas(canvas, 20);

    // Movement: anchored at the bottom left, its circle's pivot in the corner.
    GameObject* left = art::Child(canvas, "MoveStick");
    art::Layout(left, {0, 0}, {0, 0}, {0, 0}, {60, 60}, {kStickSize, kStickSize});
    Joystick* moveStick = MakeStick(left, {0, 0}, true);

    // Aim: the right half catches the finger and brings the stick under it.
    GameObject* area = art::Child(canvas, "AimArea");
    art::Layout(area, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::Image* catcher = area->AddComponent<ui::Image>();
    // Fully transparent: the image is there only to give the area something that touches can hit.
    catcher->color = Color(0, 0, 0, 0);
    GameObject* aim = art::Child(area, "AimStick");
    art::Layout(aim, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStickSize, kStickSize});
    Joystick* aimStick = MakeStick(aim, {0.5f, 0.5f}, false);
    area->AddComponent<RightStickController>()->m_joystick = Ref<Joystick>(aimStick);

    auto* relation = canvas->AddComponent<CanvasRelationManager>();
    relation->JoystickControllerLeft = Ref<Joystick>(moveStick);
    relation->JoystickControllerRight = Ref<Joystick>(aimStick);

    // Buttons over the aim area. The jump and dash buttons wait for the match like the keys do.
    HudButton* jump = MakeButton(canvas, "JumpButton", "JUMP", {-90, 90}, Color(0.25f, 0.6f, 0.95f, 0.8f));
    jump->onPress.AddListener([] {
        if (MovementCharacterController* p = Player(); p && p->CanControl) p->JumpWhitCurrentForce();
    });
    HudButton* dash = MakeButton(canvas, "DashButton", "DASH", {-220, 70}, Color(0.3f, 0.8f, 0.5f, 0.8f));
    dash->onPress.AddListener([] {
        if (MovementCharacterController* p = Player(); p && p->CanControl) p->Dash();
    });
    // Press switches the jetpack on and release switches it off, so both listeners are needed for
    // it to run just while held. They pass the request to PlayerController without testing
    // CanControl here.
    HudButton* jetpack = MakeButton(canvas, "JetpackButton", "JET", {-90, 220}, Color(0.95f, 0.55f, 0.2f, 0.8f));
    jetpack->onPress.AddListener([] {
        if (MovementCharacterController* p = Player())
            if (PlayerController* input = p->PlayerController.get()) input->ActivateJetPack(true);
    });
    jetpack->onRelease.AddListener([] {
        if (MovementCharacterController* p = Player())
            if (PlayerController* input = p->PlayerController.get()) input->ActivateJetPack(false);
    });
    HudButton* glide = MakeButton(canvas, "SlowFallButton", "GLIDE", {-220, 200}, Color(0.85f, 0.75f, 0.3f, 0.8f));
    glide->onPress.AddListener([] {
        if (MovementCharacterController* p = Player())
            if (PlayerController* input = p->PlayerController.get()) input->ActivateSlowFall();
    });

    HudButton* reload = MakeButton(canvas, "ReloadButton", "RELOAD", {-340, 60}, Color(0.5f, 0.5f, 0.55f, 0.8f));
    // The shooter is reached through the player and its input component; if one of them is absent,
    // the press does nothing.
    reload->onPress.AddListener([] {
        if (MovementCharacterController* p = Player(); p && p->CanControl)
            if (PlayerController* input = p->PlayerController.get())
                if (ShooterController* shooter = input->ShooterController.get()) shooter->ReloadWeapon();
    });
    HudButton* drop = MakeButton(canvas, "DropButton", "DROP", {-340, 180}, Color(0.55f, 0.4f, 0.4f, 0.8f));
    drop->onPress.AddListener([] {
        if (MovementCharacterController* p = Player(); p && p->CanControl)
            if (PlayerController* input = p->PlayerController.get())
                if (ShooterController* shooter = input->ShooterController.get()) shooter->DropWeaponAndTakeNext();
    });

    // Done last, when all children are in place. With the constant false the objects exist but
    // stay inactive.
    canvas->SetActive(kUseVirtualJoyStick);
}

}  // namespace content
