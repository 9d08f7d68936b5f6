/*
 * Gives character tests a scene whose input, clock and match start they control. SetUp installs
 * the scripted input and builds floor, camera, match manager and animator parameters; Spawn then
 * builds the character from a prefab, stores pointers to its parts and runs one frame. Land, Tap
 * and PlaceAt work through those pointers and the shared runtime, so Land and PlaceAt need an
 * earlier Spawn. Time moves only when a test steps it, 0.02 s per ordinary step.
 */
#pragma once
// A small arena on Bullet with a camera, the match manager and the player's
// character built like the game's own: capsule mover, input router, shooter
// with one weapon, health and the movement component.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/Layers.h"
#include "game/match/GameplayManager.h"
#include "support/TestRuntime.h"

namespace character_test {

using namespace engine;
using namespace TopDownShooter;
using game::EventHandler;
using game::EVENTS;
using game::GameplayManager;

inline constexpr int kGroundLayer = 9;
// Launch speed for a jump of height h under gravity g is sqrt(2 * g * h): sqrt(2 * 30 * 2) =
// sqrt(120), about 10.95 units per second.
inline const float kJumpSpeed = std::sqrt(120.f);  // default jump height 2 and gravity -30

// Declares the parameters but just one state. Tests read the triggers with GetTrigger and clear
// them with ResetTrigger when they need to see whether a later action sets them again.
inline std::shared_ptr<AnimatorController> CharacterAnimatorForTests() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* b : {"Running", "Grounded", "Shooting"}) c->AddParameter(b, AnimatorParameterType::Bool);
    for (const char* f : {"X", "Y"}) c->AddParameter(f, AnimatorParameterType::Float);
    for (const char* t : {"Jump", "Dash", "Switch", "Shot", "Die"}) c->AddParameter(t, AnimatorParameterType::Trigger);
    for (const char* i : {"MovementIndex", "WeaponType"}) c->AddParameter(i, AnimatorParameterType::Int);
    auto& layer = c->AddLayer("Base Layer");
    layer.states.push_back({"Idle", 1.f, 1.f, true, {}});
    layer.defaultState = "Idle";
    return c;
}

// The position is the middle of the box, so its top lies at center.y + size.y / 2. The floor in
// SetUp uses -0.5 + 0.5 to put its surface at y = 0.
inline BoxCollider* MakeBox(const std::string& name, const Vector3& center, const Vector3& size, bool trigger = false,
                            int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

class CharacterScene : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_shared<ScriptedInputBackend>();
        Input::SetBackend(input);
        MakeBox("Floor", {0, -0.5f, 0}, {80, 1, 80}, false, kGroundLayer);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The camera stands behind and above the origin and looks towards +z, so forward input
        // means +z and right means +x. The direction checks in the tests rely on this.
        cam->transform()->SetPosition({0, 20, -12});
        cam->transform()->LookAt({0, 0, 0});
        camera = cam->AddComponent<Camera>();
        manager = GameObject::Create("Managers")->AddComponent<GameplayManager>();
        animatorController = CharacterAnimatorForTests();
    }

    // Builds the character where asked; with `startMatch` it is announced to
    // the match, which gives it control at the end of that frame.
    void Spawn(const Vector3& at = {0, 0, 0}, bool startMatch = true) {
        // The builder captures this copy of the shared pointer and not the fixture, so the prefab
        // keeps the controller alive by itself.
        auto anim = animatorController;
        Prefab prefab("Hero", [anim](GameObject& root) {
            root.SetTag("Player");
            root.SetLayer(game::Layers::Player);
            auto* cc = root.AddComponent<CharacterController>();
            cc->SetCenter({0, 1, 0});
            GameObject* model = GameObject::Create("Model");
            model->transform()->SetParent(root.transform(), false);
            auto* animator = model->AddComponent<Animator>();
            animator->controller = anim;
            GameObject* glider = GameObject::Create("Glider");
            glider->transform()->SetParent(root.transform(), false);
            glider->SetActive(false);
            auto* pc = root.AddComponent<PlayerController>();
            // GroundLayer is a bit mask, not a layer number: layer 9 becomes 1 << 9 = 512. It has
            // to match the layer of the floor, or mouse aiming finds no ground.
            pc->GroundLayer = 1u << kGroundLayer;
            auto* data = root.AddComponent<FireWeaponData>();
            Weapon pistol;
            pistol.WeaponName = "Pistol";
            pistol.WeaponClass = Weapon::WeaponType::Rifle;
            pistol.MovementAnimationIndex = 1;  // Handgun: 10.5 units/s in the shipped database
            pistol.FireRate = 0.2f;
            pistol.WeaponMagazine = 12;
            data->Weapons = {pistol};
            auto* shooter = root.AddComponent<ShooterController>();
            shooter->WeaponData = Ref<FireWeaponData>(data);
            shooter->PlayerController = Ref<PlayerController>(pc);
            auto* hp = root.AddComponent<HitPoint>();
            hp->PlayerAnimator = Ref<Animator>(animator);
            auto* move = root.AddComponent<MovementCharacterController>();
            move->PlayerAnimator = Ref<Animator>(animator);
            move->PlayerController = Ref<PlayerController>(pc);
            // Factor on the running speed while aiming: 10.5 * 0.5 = 5.25 units per second.
            move->RunningShootSpeed = 0.5f;
            move->JetPackFuel = 30.f;
            move->JetPackForce = 0.5f;
            // Fuel burnt per second: 0.2 per 0.02 s frame, so the 30 units above last 3 seconds of
            // flight.
            move->FuelConsumeSpeed = 10.f;
            // The middle value is zero, so falling has no drag until a test sets DragForce.y.
            move->DragForce = {6, 0, 6};
            move->SlowFallObject = Ref<GameObject>(glider);
            // Router, movement and shooter refer to one another, so these last links wait until
            // the components exist.
            pc->MovCharController = Ref<MovementCharacterBase>(move);
            pc->ShooterController = Ref<ShooterController>(shooter);
        });
        // The pointers inside the builder are its own locals. The fixture's members are filled
        // from the instance here, and a second Spawn overwrites them.
        player = Instantiate(prefab, at, kIdentity);
        move = player->GetComponent<MovementCharacterController>();
        pc = player->GetComponent<PlayerController>();
        mover = player->GetComponent<CharacterController>();
        shooter = player->GetComponent<ShooterController>();
        hp = player->GetComponent<HitPoint>();
        animator = player->transform()->Find("Model")->gameObject()->GetComponent<Animator>();
        glider = player->transform()->Find("Glider")->gameObject();
        // The announcement comes before the step below, so that this one frame both runs the
        // character's first frame and hands over control.
        if (startMatch) manager->OnSpawnPlayer(player);
        rt.Step();
    }
    // Lets the character settle on the floor.
    void Land() {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(rt.StepUntil([&] { return mover->isGrounded(); }, 200));
    }
    void Tap(KeyCode key) {
        // The key is queued first and then one frame runs, so the effect can be checked as soon as
        // Tap returns.
        input->TapKey(key);
        rt.Step();
    }
    // Lifts the character with its mover off, as a teleport would.
    void PlaceAt(const Vector3& p) {
        mover->SetEnabled(false);
        player->transform()->SetPosition(p);
        mover->SetEnabled(true);
    }

    // Declared first, so the runtime exists before SetUp creates objects and is destroyed after
    // the other members. The raw pointers below own nothing and are null until SetUp or Spawn
    // fills them.
    TestRuntime rt{0.02f};
    std::shared_ptr<ScriptedInputBackend> input;
    std::shared_ptr<AnimatorController> animatorController;
    Camera* camera = nullptr;
    GameplayManager* manager = nullptr;
    GameObject* player = nullptr;
    MovementCharacterController* move = nullptr;
    PlayerController* pc = nullptr;
    CharacterController* mover = nullptr;
    ShooterController* shooter = nullptr;
    HitPoint* hp = nullptr;
    Animator* animator = nullptr;
    GameObject* glider = nullptr;
};

}  // namespace character_test
