#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {
class DatabaseManager;
}

namespace TopDownShooter {

class CanvasRelationManager;
class IBotInput;
class IShooter;
class Joystick;
class MovementCharacterBase;
class ShooterController;

// The single input router of a character, the player's and each bot's. The
// movement and the shooter never read devices for sticks and aiming; they
// ask this component, which answers from the bot brain when the character
// has one, else from the HUD's touch joysticks when UseVirtualJoyStick is
// set, else from the keyboard, the mouse and a game pad. It also holds the
// character's identity, by which damage, kills and score are attributed.
class PlayerController : public engine::Component {
public:
    engine::Ref<MovementCharacterBase> MovCharController;
    engine::Ref<TopDownShooter::ShooterController> ShooterController;
    // The shooter as the movement sees it; null without one.
    IShooter* Shooter() const;
    uint32_t GroundLayer = 0;         // layers the mouse-aim ray may hit
    bool UseVirtualJoyStick = false;  // read the HUD's touch joysticks

    // Distance of the aim point that a game pad's right stick gives at full deflection.
    static constexpr float kPadAimReach = 8.f;
    // Trigger travel from which a game pad fires.
    static constexpr float kPadFireTrigger = 0.5f;

    // True when the object has a bot brain (decided at creation).
    bool UseAIControl() const { return m_useAIControl; }
    bool UseMouseToRotate() const { return !UseVirtualJoyStick; }

    void Awake() override;

    float GetHorizontalValue();
    float GetVerticalValue();
    float GetHorizontal2Value();
    float GetVertical2Value();
    // From the character to the ground point under the pointer (y = 0, not
    // normalised) while the left mouse button is held; zero otherwise.
    engine::Vector3 GetMouseDirection();
    // The fire input.
    bool RightStickTouched();
    bool LeftStickTouched();
    bool GetJetPackValue();
    // Reports a slow-fall button press once, then forgets it.
    bool GetSlowFallValue();

    // HUD buttons.
    void ActivateJetPack(bool active) { _activeJetPack = active; }
    void ActivateSlowFall() { _activeSlowFall = true; }
    // A tap on the HUD's jump, dash, reload or drop button reads as its key
    // going down in this frame, so it takes the keys' way through the movement.
    void PressJump() { m_jumpTap = Frame(); }
    void PressDash() { m_dashTap = Frame(); }
    void PressReload() { m_reloadTap = Frame(); }
    void PressDrop() { m_dropTap = Frame(); }

    // Plain key queries (and the HUD's taps).
    bool GetJumpValue() const;
    bool GetDashValue() const;
    bool GetDropWeaponValue() const;
    bool GetReloadWeaponValue() const;

    Joystick* JoystickControllerLeft();
    Joystick* JoystickControllerRight();

    // The character's identity: a bot's roster name, else the player's stored
    // user name. The first value found stays for the life of the character.
    const std::string& ID() const;
    void SetID(std::string id) { m_id = std::move(id); }

private:
    IBotInput* bot() const;
    CanvasRelationManager* canvasRelationManager();
    void ApplyJoystickVisibility();
    static uint64_t Frame();
    static bool TappedNow(uint64_t tap) { return tap == Frame(); }

    bool m_useAIControl = false;
    bool _activeJetPack = false;
    bool _activeSlowFall = false;
    static constexpr uint64_t kNoTap = ~uint64_t{0};
    uint64_t m_jumpTap = kNoTap, m_dashTap = kNoTap, m_reloadTap = kNoTap, m_dropTap = kNoTap;
    mutable std::string m_id;
    engine::Ref<engine::Component> m_AiController;  // the bot brain, when there is one
    engine::Ref<CanvasRelationManager> m_canvasRelationManager;
    mutable engine::Ref<game::DatabaseManager> m_databaseManager;
};

}  // namespace TopDownShooter
