#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/character/MovementCharacterBase.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace game {
class DatabaseManager;
class IMatch;
}  // namespace game

namespace TopDownShooter {

class Health;
class PlayerController;

// Movement of the player's character on a capsule mover. Each frame it reads
// the sticks and buttons through the PlayerController and acts on the
// buttons (jump, dash, jetpack); each physics step it moves: camera-relative
// walking at the equipped weapon's running speed, turning toward the aim or
// the walk, gliding, gravity with a fall-speed limit, per-axis drag and
// sliding off steep slopes. It also runs the timed effects other pieces
// start on the character (loss of control, the dash, inverted controls) and
// gives control at the start of the match and takes it at the end, on pause
// and at death.
class MovementCharacterController : public MovementCharacterBase {
public:
    MovementCharacterController();

    // Authored settings.
    float FireThreshold = 0.2f;
    float RunningShootSpeed = 0.f;
    float SlopeLimit = 45.f;
    float SlideFriction = 0.3f;
    float Gravity = -30.f;
    float MaxDownYVelocity = 15.f;
    bool CanControl = true;
    bool CanJump = true;
    float JumpHeight = 2.f;
    bool CanDobleJump = true;
    bool CanDash = true;
    float DashColdown = 3.f;  // authored cooldown; while playing, the time left
    float DashForce = 5.f;
    bool Jetpack = true;
    float JetPackMaxFuelCapacity = 90.f;
    float JetPackFuel = 0.f;
    float JetPackForce = 0.f;
    float FuelConsumeSpeed = 0.f;
    bool HaveSlowFall = false;
    float SlowFallSpeed = 1.5f;
    float SlowFallForwardSpeed = 0.1f;
    engine::Vector3 DragForce{0};
    engine::Ref<engine::Transform> LowZonePosition;
    engine::Ref<engine::Prefab> JumpEffect;
    engine::Ref<engine::Prefab> DashEffect;
    engine::Ref<engine::GameObject> SlowFallObject;
    engine::Ref<TopDownShooter::PlayerController> PlayerController;

    // This frame's stick values (mirrored while controls are inverted, zero without control).
    float m_horizontal = 0.f;
    float m_vertical = 0.f;
    float m_horizontal2 = 0.f;
    float m_vertical2 = 0.f;

    // Live stick values of the input router.
    float Horizontal() const override;
    float Vertical() const override;
    float Horizontal2() const override;
    float Vertical2() const override;
    bool TensionFoRightStickLowerThan(float value) const override;

    // Running speed of the weapon in hand; 0 with bare hands.
    float RunningSpeed();

    void Jump(float jumpHeight);
    void JumpWhitCurrentForce() { Jump(JumpHeight); }
    void Dash();
    void FlyByJetPack();
    void AddFuel(float fuel);

    void ActivateDeactivateJump(bool canJump) { CanJump = canJump; }
    void ActivateDeactivateDoubleJump(bool canDoubleJump);
    void ActivateDeactivateDash(bool canDash) { CanDash = canDash; }
    void ActivateDeactivateSlowFall(bool canSlowFall) { HaveSlowFall = canSlowFall; }
    void ActivateDeactivateJetPack(bool haveJetPack) { Jetpack = haveJetPack; }

    void InvertPlayerControls(float invertTime);
    // The caller runs it on its own object (the teleporter does).
    engine::Routine DeactivatePlayerControlByTime(float time);
    void ChangeSpeedInTime(float speedPlus, float time);
    engine::Routine ModifySpeedByTime(float speedPlus, float time);
    // The walking speed comes from the weapon alone; these leave it as it is.
    void ChangeSpeed(float speed);
    void ResetOriginalSpeed();

    // Match and death notifications.
    void OnStartGame();
    void OnEndGame();
    void OnPauseGame(bool paused);
    void OnFreezControl(bool freez);
    void OnDie(std::string killerId);

    // State for the HUD, the tests and the autopilot.
    const engine::Vector3& velocity() const { return _velocity; }
    bool isGliding() const { return _activeFall; }
    bool isShooting() const { return _shooting; }
    bool controlsInverted() const { return _invertedControl; }
    bool doubleJumpAvailable() const { return _doubleJump; }
    bool isDead() const { return _dead; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    engine::Routine Dashing(float time);
    engine::Routine InvertControls(float invertTime);
    void EndGlide();
    void SetControl(bool on);

    // The stages of one physics step, in the order FixedUpdate takes them.
    void Glide(engine::CharacterController* mover, bool moverOn);
    void FollowCameraBasis();
    void ComputeWalkDirection(engine::CharacterController* mover);
    void AnimateWalk();
    void Walk(engine::CharacterController* mover, bool moverOn, float dt);
    void CheckStandingOnFlatGround();
    void ComputeAimDirection();
    void TurnTowardAimOrWalk();
    void ApplyGravity(float dt);
    void ApplyDrag(float dt);
    void SpawnEffect(const engine::Prefab* effect, const engine::Vector3& position, const engine::Quaternion& rotation);
    Health* hitPoint();

    engine::Ref<engine::CharacterController> _controller;
    engine::Vector3 _velocity{0};
    bool _jump = false;
    bool _dash = false;
    bool _flyJetPack = false;
    bool _slowFall = false;
    bool _shooting = false;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vector3 _forward{0, 0, 1};
    engine::Vector3 _right{1, 0, 0};
    float _dashColdown = 0.f;
    float _gravity = 0.f;
    bool _doubleJump = false;
    bool _invertedControl = false;
    bool _isCorrectGrounded = false;
    engine::Vector3 _hitNormal{0};
    engine::Vector3 _move{0};
    engine::Vector3 _direction{0};
    bool _activeFall = false;
    bool _dead = false;  // since the death notification; control never comes back
    engine::Ref<Health> m_hitPoint;
    engine::Ref<game::IMatch> m_gameplayManager;
    engine::Ref<game::DatabaseManager> m_databaseManager;
    bool m_subscribedToDeath = false;
};

}  // namespace TopDownShooter
