#include "game/character/PlayerController.h"

#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/character/CanvasRelationManager.h"
#include "game/character/IBotInput.h"
#include "game/character/INamedCharacter.h"
#include "game/character/IShooter.h"
#include "game/character/Joystick.h"
#include "game/progression/DatabaseManager.h"
#include "game/camera/CameraRigView.h"

namespace TopDownShooter {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float kMouseAimDistance = 1000.f;
constexpr const char* kDefaultPlayerName = "Player";
}  // namespace

void PlayerController::Awake() {
    for (auto& c : gameObject()->components())
        if (engine::ComponentCast<IBotInput>(c.get())) {
            m_AiController = engine::Ref<engine::Component>(c.get());
            break;
        }
    m_useAIControl = m_AiController.alive();
    ApplyJoystickVisibility();
}

IBotInput* PlayerController::bot() const {
    if (!m_useAIControl) return nullptr;
    return engine::ComponentCast<IBotInput>(m_AiController.get());
}

IShooter* PlayerController::Shooter() const {
    // The shooter is only declared in this area: reach its face through the engine's component cast.
    auto* shooter = static_cast<engine::Component*>(engine::Object::Resolve(ShooterController.handle()));
    return shooter ? engine::ComponentCast<IShooter>(shooter) : nullptr;
}

CanvasRelationManager* PlayerController::canvasRelationManager() {
    // The search repeats on each call while nothing is held, so a HUD that appears after this
    // character is still found.
    if (!m_canvasRelationManager)
        m_canvasRelationManager = engine::Ref<CanvasRelationManager>(engine::FindObjectOfType<CanvasRelationManager>());
    return m_canvasRelationManager.get();
}

Joystick* PlayerController::JoystickControllerLeft() {
    CanvasRelationManager* m = canvasRelationManager();
    return m ? m->JoystickControllerLeft.get() : nullptr;
}

Joystick* PlayerController::JoystickControllerRight() {
    CanvasRelationManager* m = canvasRelationManager();
    return m ? m->JoystickControllerRight.get() : nullptr;
}

// Every character applies its own setting when it is created, so the bot
// templates carry the same value as the player's. The aiming stick floats:
// with the touch HUD on it shows under a finger only (RightStickController),
// so a bot spawning mid-match must not bring it back where it was last let go.
void PlayerController::ApplyJoystickVisibility() {
    if (Joystick* left = JoystickControllerLeft()) left->gameObject()->SetActive(UseVirtualJoyStick);
    if (Joystick* right = JoystickControllerRight(); right && !UseVirtualJoyStick)
        right->gameObject()->SetActive(false);
}

uint64_t PlayerController::Frame() { return engine::Time::frameCount(); }

float PlayerController::GetHorizontalValue() {
    if (IBotInput* b = bot()) return b->GetHorizontalValue();
    if (UseVirtualJoyStick) {
        Joystick* left = JoystickControllerLeft();
        return left ? left->Horizontal : 0.f;
    }
    return Input::GetAxis("Horizontal");
}

float PlayerController::GetVerticalValue() {
    if (IBotInput* b = bot()) return b->GetVerticalValue();
    if (UseVirtualJoyStick) {
        Joystick* left = JoystickControllerLeft();
        return left ? left->Vertical : 0.f;
    }
    return Input::GetAxis("Vertical");
}

// The scale depends on the source. The mouse branch returns a world-space offset, not a stick
// deflection: a ground point 3 units along x and 4 along z from the character gives 3 here and 4
// from GetVertical2Value. Each of the two calls casts its own ray.
float PlayerController::GetHorizontal2Value() {
    if (IBotInput* b = bot()) return b->GetHorizontal2Value();
    if (UseVirtualJoyStick) {
        Joystick* right = JoystickControllerRight();
        return right ? right->Horizontal : 0.f;
    }
    return GetMouseDirection().x;
}

float PlayerController::GetVertical2Value() {
    if (IBotInput* b = bot()) return b->GetVertical2Value();
    if (UseVirtualJoyStick) {
        Joystick* right = JoystickControllerRight();
        return right ? right->Vertical : 0.f;
    }
    return GetMouseDirection().z;
}

// A mouse button held over a screen that blocks the scene (a HUD button, the
// loading screen, the end screen) belongs to the UI, not to the character.
static bool MouseHeldForScene(int button) {
    if (!Input::GetMouseButton(button)) return false;
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // Without an event system no screen can claim the pointer, so the held button counts for the
    // scene.
    return !(events && events->IsPointerOverGameObject());
}

Vector3 PlayerController::GetMouseDirection() {
    if (IBotInput* b = bot()) return b->GetMouseDirection();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vector3(0);
    if (MouseHeldForScene(0)) {
        engine::RaycastHit hit;
        const engine::Ray ray = game::CameraRigView::ScreenPointToRay(*camera, Input::mousePosition());
        if (!engine::Physics::Raycast(ray, kMouseAimDistance, GroundLayer, &hit)) return Vector3(0);
        Vector3 d = hit.point - transform()->position();
        d.y = 0.f;
        return d;
    }
    // A game pad aims with its right stick, relative to the view like the movement.
    const float x = Input::GetAxis("RightStickHorizontal");
    const float y = Input::GetAxis("RightStickVertical");
    if (x == 0.f && y == 0.f) return Vector3(0);
    Vector3 forward = game::CameraRigView::Forward(*camera);
    forward.y = 0.f;
    forward = engine::Normalized(forward);
    if (forward == Vector3(0)) forward = engine::Vec3::forward;
    const Vector3 right(forward.z, 0.f, -forward.x);
    return (right * x + forward * y) * kPadAimReach;
}

bool PlayerController::RightStickTouched() {
    if (IBotInput* b = bot()) return b->RightStickTouched();
    // Unlike the stick values, this does not stop at a missing joystick: without a right stick the
    // mouse and trigger below are still read. Button 1 fires while button 0 aims, so both can be
    // held together.
    if (UseVirtualJoyStick)
        if (Joystick* right = JoystickControllerRight()) return right->IsTouched;
    return MouseHeldForScene(1) || Input::GetAxis("RightTrigger") >= kPadFireTrigger;
}

bool PlayerController::LeftStickTouched() {
    if (bot()) return false;
    // Reads the HUD stick whatever UseVirtualJoyStick says; keyboard and pad movement never counts
    // as a touch.
    Joystick* left = JoystickControllerLeft();
    return left && left->IsTouched;
}

bool PlayerController::GetJetPackValue() {
    // The HUD flag is a held state: it stays set until ActivateJetPack(false) clears it.
    if (UseVirtualJoyStick) return _activeJetPack;
    return Input::GetKey(KeyCode::X) || Input::GetAxis("LeftTrigger") >= kPadFireTrigger;
}

bool PlayerController::GetSlowFallValue() {
    if (UseVirtualJoyStick) {
        // Reading consumes the press, so a second caller in the same frame gets false. The flag
        // waits until someone asks, whereas the key and pad presses below last for one frame only.
        if (!_activeSlowFall) return false;
        _activeSlowFall = false;
        return true;
    }
    return Input::GetKeyDown(KeyCode::V) || Input::GetAnyGamepadButtonDown(engine::GamepadButton::North);
}

// A pad's face buttons: A jumps, B dashes, X reloads; the d-pad's down drops.
bool PlayerController::GetJumpValue() const {
    return Input::GetKeyDown(KeyCode::Space) || Input::GetAnyGamepadButtonDown(engine::GamepadButton::South) ||
           TappedNow(m_jumpTap);
}
bool PlayerController::GetDashValue() const {
    return Input::GetKeyDown(KeyCode::F) || Input::GetAnyGamepadButtonDown(engine::GamepadButton::East) ||
           TappedNow(m_dashTap);
}
bool PlayerController::GetDropWeaponValue() const {
    return Input::GetKeyDown(KeyCode::G) || Input::GetAnyGamepadButtonDown(engine::GamepadButton::DpadDown) ||
           TappedNow(m_dropTap);
}
bool PlayerController::GetReloadWeaponValue() const {
    return Input::GetKeyDown(KeyCode::R) || Input::GetAnyGamepadButtonDown(engine::GamepadButton::West) ||
           TappedNow(m_reloadTap);
}

const std::string& PlayerController::ID() const {
    if (!m_id.empty()) return m_id;
    for (auto& c : gameObject()->components())
        if (auto* named = engine::ComponentCast<INamedCharacter>(c.get())) {
            m_id = named->CharacterName();
            return m_id;
        }
    if (game::DatabaseManager* db = game::DatabaseManager::Find(m_databaseManager)) {
        m_id = db->Username().Value();
    } else {
        // A scene without the profile's manager still knows the stored name.
        m_id = engine::PlayerPrefs::GetString(game::DatabaseManager::kUsernameKey, kDefaultPlayerName);
    }
    return m_id;
}

}  // namespace TopDownShooter
