/*
 * Turns input into motion of a capsule mover. Update samples the sticks and buttons, mirrors or
 * zeroes them, and runs jump, dash and jetpack, which act through _velocity. FixedUpdate then
 * moves the capsule separately for the glide, the walk and _velocity, so gravity and drag do not
 * touch the walking speed. Match events, pauses, camera freezes and timed effects meet in
 * CanControl, which gates the input while gravity and drag keep running.
 */
#include "game/character/MovementCharacterController.h"

#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/character/IShooter.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/Health.h"
#include "game/core/IMatch.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"
#include "game/camera/CameraRigView.h"

namespace TopDownShooter {

using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::Vector3;
using game::EventHandler;
using game::EVENTS;

MovementCharacterController::MovementCharacterController() = default;

// ---------------------------------------------------------------- sticks

float MovementCharacterController::Horizontal() const {
    auto* pc = PlayerController.get();
    return pc ? pc->GetHorizontalValue() : 0.f;
}
float MovementCharacterController::Vertical() const {
    auto* pc = PlayerController.get();
    return pc ? pc->GetVerticalValue() : 0.f;
}
float MovementCharacterController::Horizontal2() const {
    auto* pc = PlayerController.get();
    return pc ? pc->GetHorizontal2Value() : 0.f;
}
float MovementCharacterController::Vertical2() const {
    auto* pc = PlayerController.get();
    return pc ? pc->GetVertical2Value() : 0.f;
}
bool MovementCharacterController::TensionFoRightStickLowerThan(float value) const {
    return value < std::fabs(m_horizontal2) || value < std::fabs(m_vertical2);
}

// The weapon's animation index is the key into the speed table. A missing shooter, index or
// database gives 0, and the character then cannot walk.
float MovementCharacterController::RunningSpeed() {
    auto* pc = PlayerController.get();
    IShooter* shooter = pc ? pc->Shooter() : nullptr;
    const std::optional<int> animation = shooter ? shooter->MovementAnimationInHand() : std::nullopt;
    if (!animation) return 0.f;
    std::shared_ptr<game::Database> database;
    if (game::DatabaseManager* manager = game::DatabaseManager::Find(m_databaseManager)) database = manager->Database;
    // A scene without the profile's manager walks by the shipped database, which the manager would take too.
    if (!database) database = game::Database::LoadDefault();
    if (!database) return 0.f;
    return database->GetSpeed(static_cast<game::WeaponAnimationIndex>(*animation));
}

// ---------------------------------------------------------------- lifecycle

void MovementCharacterController::Awake() {
    // The current match comes first and a scene search is the fallback; both may find nothing, so
    // OnDie checks the reference before using it.
    m_gameplayManager = engine::Ref<game::IMatch>(game::IMatch::Current());
    if (!m_gameplayManager) m_gameplayManager = engine::Ref<game::IMatch>(engine::FindObjectOfType<game::IMatch>());
    _controller = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    if (!PlayerController)
        PlayerController =
            engine::Ref<TopDownShooter::PlayerController>(GetComponent<TopDownShooter::PlayerController>());
}

void MovementCharacterController::Start() {
    if (engine::Camera* camera = engine::Camera::main())
        _cameraTransform = engine::Ref<engine::Transform>(camera->transform());
    // No input until the match starts; gravity still acts. A character whose
    // first frame comes after the start was announced has missed the event.
    CanControl = game::IMatch::state == game::IMatch::State::Started;
    // DashColdown becomes the countdown from here on, so its authored length is kept apart for
    // Dash to refill it. The countdown starts full: with 3, the first dash also has to wait 3
    // seconds.
    _dashColdown = DashColdown;
    // Kept because an air dash sets Gravity to 0 and needs a value to put back.
    _gravity = Gravity;
}

Health* MovementCharacterController::hitPoint() {
    if (!m_hitPoint) m_hitPoint = engine::Ref<Health>(GetComponentInChildren<Health>(true));
    return m_hitPoint.get();
}

void MovementCharacterController::OnEnable() {
    game::CameraTriggerManager::OnFreezControl.Add(this, &MovementCharacterController::OnFreezControl);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &MovementCharacterController::OnStartGame);
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &MovementCharacterController::OnEndGame);
    EventHandler::RegisterEvent(EVENTS::PAUSE_GAME_EVENT, this, &MovementCharacterController::OnPauseGame);
    if (Health* hp = hitPoint()) {
        hp->OnDie.Add(this, &MovementCharacterController::OnDie);
        m_subscribedToDeath = true;
    }
}

// Mirrors OnEnable. The death handler is removed through the cached reference, not hitPoint(), so
// disabling does not start a new search for a Health.
void MovementCharacterController::OnDisable() {
    game::CameraTriggerManager::OnFreezControl.Remove(this, &MovementCharacterController::OnFreezControl);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &MovementCharacterController::OnStartGame);
    EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &MovementCharacterController::OnEndGame);
    EventHandler::UnregisterEvent(EVENTS::PAUSE_GAME_EVENT, this, &MovementCharacterController::OnPauseGame);
    if (m_subscribedToDeath)
        if (Health* hp = m_hitPoint.get()) hp->OnDie.Remove(this, &MovementCharacterController::OnDie);
    m_subscribedToDeath = false;
}

// The last writer wins, except that nothing gives a dead character control
// back: the killer follow lets go of the controls after the death, a pause
// toggled on the end screen or a dash still running would otherwise hand
// them to the body.
void MovementCharacterController::SetControl(bool on) { CanControl = on && !_dead; }

void MovementCharacterController::OnStartGame() { SetControl(true); }
void MovementCharacterController::OnEndGame() { SetControl(false); }
void MovementCharacterController::OnPauseGame(bool paused) { SetControl(!paused); }
void MovementCharacterController::OnFreezControl(bool freez) { SetControl(!freez); }

void MovementCharacterController::OnDie(std::string killerId) {
    // Set before the match is told, so a control event raised while PlayerDie runs cannot give the
    // controls back.
    _dead = true;
    CanControl = false;
    if (game::IMatch* gameplay = m_gameplayManager.get()) gameplay->PlayerDie(killerId);
}

// ---------------------------------------------------------------- per frame

void MovementCharacterController::Update() {
    auto* pc = PlayerController.get();
    m_horizontal = pc ? pc->GetHorizontalValue() : 0.f;
    m_vertical = pc ? pc->GetVerticalValue() : 0.f;
    m_horizontal2 = pc ? pc->GetHorizontal2Value() : 0.f;
    m_vertical2 = pc ? pc->GetVertical2Value() : 0.f;

    const bool jumpPressed = pc && pc->GetJumpValue();
    const bool dashPressed = pc && pc->GetDashValue();
    _jump = jumpPressed;
    _dash = dashPressed;
    _flyJetPack = pc && pc->GetJetPackValue();
    // Kept until a physics step takes it: a frame without a step must not
    // lose the press, and a frame with two steps must not toggle twice.
    if (pc && pc->GetSlowFallValue()) _slowFall = true;

    // Mirrors all four axes and swaps jump with dash; the jetpack, glide and weapon buttons keep
    // their meaning. The swap reads the two local presses because _jump is overwritten first.
    if (_invertedControl) {
        m_horizontal = -m_horizontal;
        m_vertical = -m_vertical;
        m_horizontal2 = -m_horizontal2;
        m_vertical2 = -m_vertical2;
        _jump = dashPressed;
        _dash = jumpPressed;
    }

    if (CanControl) {
        if (_jump) Jump(JumpHeight);
        if (_dash) Dash();
        if (_flyJetPack) FlyByJetPack();
        // The weapon keys of the same hand: R reloads, G drops the weapon in
        // hand for the next one carried (never leaving the character empty-handed).
        if (IShooter* shooter = pc ? pc->Shooter() : nullptr) {
            if (pc->GetReloadWeaponValue()) shooter->ReloadWeapon();
            if (pc->GetDropWeaponValue()) shooter->DropWeaponAndTakeNext();
        }
    } else {
        // Zeroed sticks stop the walk, the aim and the running animation, while _velocity carries
        // on, so a character frozen in mid-air still falls.
        m_horizontal = m_vertical = m_horizontal2 = m_vertical2 = 0.f;
    }

    // Counted in the frame's time, so the cooldown lasts as many seconds at any frame rate.
    if (DashColdown > 0.f) DashColdown -= Time::deltaTime();
    else DashColdown = 0.f;

    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("Running", m_horizontal != 0.f || m_vertical != 0.f);
        engine::CharacterController* mover = _controller.get();
        const bool grounded = mover && mover->isGrounded();
        if (animator->GetBool("Grounded") != grounded) animator->SetBool("Grounded", grounded);
    }
}

// ---------------------------------------------------------------- physics step

void MovementCharacterController::FixedUpdate() {
    // The order of the stages matters: the camera basis feeds the walk direction, which the
    // animation, the walk and the turn then use. The slope check comes after the walk, so sliding
    // relies on the previous step's result. Gravity and drag come last, so the final Move already
    // includes them.
    const float dt = Time::fixedDeltaTime();
    engine::CharacterController* mover = _controller.get();
    const bool moverOn = mover && mover->enabled();

    Glide(mover, moverOn);
    FollowCameraBasis();
    ComputeWalkDirection(mover);
    AnimateWalk();
    Walk(mover, moverOn, dt);
    CheckStandingOnFlatGround();
    ComputeAimDirection();
    TurnTowardAimOrWalk();
    ApplyGravity(dt);
    ApplyDrag(dt);
    // Own velocity: jumps, gravity, dash, jetpack.
    if (moverOn) mover->Move(_velocity * dt);
}

void MovementCharacterController::Glide(engine::CharacterController* mover, bool moverOn) {
    // Taken and cleared even without control, so a press made while frozen does not open the
    // glider later.
    const bool slowFallPressed = _slowFall;
    _slowFall = false;
    if (!CanControl) return;
    if (HaveSlowFall && slowFallPressed) {
        _activeFall = !_activeFall;
        if (engine::GameObject* glider = SlowFallObject.get()) engine::SetActive(glider, _activeFall);
    }
    if (!_activeFall) return;
    if (mover && mover->isGrounded()) {
        EndGlide();
    } else {
        // SlowFallForwardSpeed is a distance per physics step: 0.1 at 50 steps a second is 5 units
        // a second.
        if (moverOn) mover->Move(transform()->forward() * SlowFallForwardSpeed);
        // Reset on each gliding step so the fall does not build up. ApplyGravity still adds one
        // step afterwards: with the defaults and a 0.02 s step, -1.5 becomes -2.1 before drag.
        _velocity.y = -SlowFallSpeed;
    }
}

void MovementCharacterController::FollowCameraBasis() {
    // The camera's forward flattened onto the ground plane.
    if (!_cameraTransform)
        if (engine::Camera* camera = engine::Camera::main())
            _cameraTransform = engine::Ref<engine::Transform>(camera->transform());
    if (engine::Transform* cam = _cameraTransform.get()) {
        // The rig's view: a shake on screen does not turn the walk.
        const auto* camera = cam->GetComponent<engine::Camera>();
        Vector3 f = camera ? game::CameraRigView::Forward(*camera) : cam->forward();
        f.y = 0.f;
        f = engine::Normalized(f);
        // A camera looking straight down leaves nothing after flattening, so the last heading is
        // kept.
        if (f != Vector3(0)) _forward = f;
    }
    // A quarter turn of the heading about the up axis: (0, 0, 1) gives (1, 0, 0).
    _right = Vector3(_forward.z, 0.f, -_forward.x);
}

void MovementCharacterController::ComputeWalkDirection(engine::CharacterController* mover) {
    // Pushed down steep slopes.
    _move = m_horizontal * _right + m_vertical * _forward;
    // The push grows with the steepness. On a 60 degree slope with normal (0.87, 0.5, 0) and
    // friction 0.3, x gains 0.5 * 0.87 * 0.7, about 0.3.
    if (!_isCorrectGrounded && mover && mover->isGrounded()) {
        const Vector3 n = _hitNormal;
        _move.x += (1.f - n.y) * n.x * (1.f - SlideFriction);
        _move.z += (1.f - n.y) * n.z * (1.f - SlideFriction);
    }
    // Only the direction survives: a half-tilted stick walks at full speed, and a slide without
    // input also moves at the walking speed.
    _move = engine::Normalized(_move);
}

void MovementCharacterController::AnimateWalk() {
    // In the character's own frame.
    if (engine::Animator* animator = PlayerAnimator.get()) {
        // Relative to the facing, so walking backwards while aiming drives Y towards -1 and a
        // sidestep shows up in X.
        const Vector3 local = transform()->InverseTransformDirection(_move);
        animator->SetFloat("Y", local.z, 0.1f, Time::deltaTime());
        animator->SetFloat("X", local.x, 0.1f, Time::deltaTime());
    }
}

void MovementCharacterController::Walk(engine::CharacterController* mover, bool moverOn, float dt) {
    // Slower while aiming (the aim of the previous physics step).
    if (!_activeFall && moverOn) {
        // RunningShootSpeed is a factor, not a speed: 0.5 halves the walk while aiming, and the
        // default 0 stops it.
        const float speed = _shooting ? RunningSpeed() * RunningShootSpeed : RunningSpeed();
        mover->Move(_move * dt * speed);
    }
}

void MovementCharacterController::CheckStandingOnFlatGround() {
    // With a limit of 45, a normal leaning 60 degrees counts as steep and lets the next step
    // slide.
    _isCorrectGrounded = engine::Angle(engine::Vec3::up, _hitNormal) <= SlopeLimit;
}

void MovementCharacterController::ComputeAimDirection() {
    auto* pc = PlayerController.get();
    IShooter* shooter = pc ? pc->Shooter() : nullptr;
    const bool armed = shooter && shooter->HoldsWeapon();
    // In mouse mode the right-stick axes only decide whether there is an aim; its direction comes
    // from the mouse. Update does not mirror that direction, so inversion negates it here. A zero
    // _direction means no aim, which the turn and Dash rely on.
    if (armed && TensionFoRightStickLowerThan(FireThreshold)) {
        if (pc->UseVirtualJoyStick) {
            _direction = m_horizontal2 * _right + m_vertical2 * _forward;
        } else {
            _direction = pc->GetMouseDirection();
            if (_invertedControl) _direction = -_direction;
        }
    } else {
        _direction = Vector3(0);
    }
}

void MovementCharacterController::TurnTowardAimOrWalk() {
    // Halfway each step.
    engine::Transform* self = transform();
    auto turnToward = [&](const Vector3& target) {
        Vector3 blended = engine::LerpUnclamped(self->forward(), target, 0.5f);
        blended.y = 0.f;
        // Exactly opposite directions blend to zero, which is no heading, so the facing stays. A
        // unit target 90 degrees away is approached by 45 degrees in the first step.
        if (engine::SqrMagnitude(blended) > 1e-8f) self->SetForward(blended);
    };
    if (_direction != Vector3(0)) {
        _shooting = true;
        turnToward(_direction);
    } else {
        _shooting = false;
        if (_move != Vector3(0)) turnToward(_move);
    }
}

// The limit is tested before adding, so one step may pass it: from -14.9, gravity -30 over 0.02 s
// gives -15.5, and the next step adds nothing if drag has not slowed it.
void MovementCharacterController::ApplyGravity(float dt) {
    // Up to the fall-speed limit.
    if (_velocity.y >= -MaxDownYVelocity) _velocity.y += Gravity * dt;
}

// Dividing slows an axis without ever reversing it, for drag of 0 or more. Drag 8 over 0.02 s
// divides by 1.16, taking a speed of 10 to about 8.6.
void MovementCharacterController::ApplyDrag(float dt) {
    // Per axis.
    _velocity.x /= 1.f + DragForce.x * dt;
    _velocity.y /= 1.f + DragForce.y * dt;
    _velocity.z /= 1.f + DragForce.z * dt;
}

void MovementCharacterController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    _hitNormal = hit.normal;
}

// ---------------------------------------------------------------- skills

void MovementCharacterController::EndGlide() {
    _activeFall = false;
    if (engine::GameObject* glider = SlowFallObject.get()) engine::SetActive(glider, false);
}

void MovementCharacterController::SpawnEffect(const engine::Prefab* effect, const Vector3& position,
                                              const engine::Quaternion& rotation) {
    if (effect) engine::Instantiate(*effect, position, rotation);
}

// A ground jump arms one further jump, which the next airborne call uses up. Both clear the
// vertical speed first, so a fast fall does not weaken the second jump.
void MovementCharacterController::Jump(float jumpHeight) {
    if (!CanJump) return;
    // Comes before the ground test, so even an airborne call that cannot jump closes the glider.
    EndGlide();
    engine::CharacterController* mover = _controller.get();
    if (mover && mover->isGrounded()) {
        _hitNormal = Vector3(0);
        if (engine::Animator* animator = PlayerAnimator.get()) animator->SetTrigger("Jump");
        _velocity.y = 0.f;
        _doubleJump = true;
    } else if (CanDobleJump && _doubleJump) {
        _doubleJump = false;
        _velocity.y = 0.f;
    } else {
        return;
    }
    // The launch speed that reaches jumpHeight without drag: height 2 and gravity -30 give the
    // root of 120, about 10.95. The clamp keeps the root valid if gravity is not negative.
    _velocity.y += std::sqrt(std::max(0.f, jumpHeight * -2.f * Gravity));
    if (engine::Transform* feet = LowZonePosition.get())
        SpawnEffect(JumpEffect.get(), feet->position(), feet->rotation());
}

void MovementCharacterController::Dash() {
    // _flyJetPack is the raw button, so holding it blocks the dash even with an empty tank.
    if (!CanDash || DashColdown > 0.f || _flyJetPack) return;
    DashColdown = _dashColdown;
    engine::Transform* self = transform();
    SpawnEffect(DashEffect.get(), self->position(), self->rotation());
    if (engine::Animator* animator = PlayerAnimator.get()) animator->SetTrigger("Dash");
    // A DashForce of 5 takes control away for 0.5 s.
    StartCoroutine(Dashing(DashForce / 10.f));

    // Dashes along the facing, except when walking while aiming: then the walk direction wins,
    // since the body is turned to the aim.
    const Vector3 d = (_direction != Vector3(0) && _move != Vector3(0)) ? _move : self->forward();
    const float t = Time::deltaTime();
    // The formula below divides by the frame time; the cooldown and control loss have already
    // begun by now.
    if (t <= 0.f) return;
    // The push that the drag brings back to rest over about DashForce units.
    const Vector3 k(std::log(1.f / (t * DragForce.x + 1.f)) / -t, 0.f, std::log(1.f / (t * DragForce.z + 1.f)) / -t);
    // The factor is ln(1 + t * drag) / t per axis. With drag 8 and t 0.02 it is about 7.4, so
    // force 5 adds about 37 units a second, which that drag spends over roughly 4.6 units. An axis
    // with zero drag gets no push.
    _velocity += d * DashForce * k;
}

engine::Routine MovementCharacterController::Dashing(float time) {
    CanControl = false;
    engine::CharacterController* mover = _controller.get();
    // An airborne dash keeps its height: the vertical speed is cleared and gravity is off until
    // the wait ends.
    if (!(mover && mover->isGrounded())) {
        Gravity = 0.f;
        _velocity.y = 0.f;
    }
    co_await engine::WaitForSeconds{time};
    SetControl(true);
    // Restores the value saved in Start, so a Gravity changed during play lasts only until the
    // next dash ends.
    Gravity = _gravity;
}

void MovementCharacterController::FlyByJetPack() {
    if (!Jetpack || JetPackFuel <= 0.f) return;
    EndGlide();
    JetPackFuel -= Time::deltaTime() * FuelConsumeSpeed;
    // Assigned, not added, so holding the button gives a steady climb instead of a growing one.
    // JetPackForce works as a height, as in Jump.
    _velocity.y = std::sqrt(std::max(0.f, JetPackForce * -2.f * Gravity));
}

void MovementCharacterController::AddFuel(float fuel) {
    // Anything above the capacity is lost: 80 plus 20 with a capacity of 90 leaves 90, while the
    // log shows the full 20.
    JetPackFuel = std::min(JetPackMaxFuelCapacity, JetPackFuel + fuel);
    engine::Log::Info("Fuel +{}", fuel);
}

void MovementCharacterController::ActivateDeactivateDoubleJump(bool canDoubleJump) {
    CanDobleJump = canDoubleJump;
    // Jump refuses everything without CanJump, so the double jump needs it too. Switching the
    // double jump off leaves the plain jump as it was.
    if (canDoubleJump) CanJump = true;
}

// ---------------------------------------------------------------- timed effects

void MovementCharacterController::InvertPlayerControls(float invertTime) {
    // A call made while the controls are already inverted is ignored and does not lengthen the
    // effect.
    if (_invertedControl) return;
    StartCoroutine(InvertControls(invertTime));
}

engine::Routine MovementCharacterController::InvertControls(float invertTime) {
    co_await engine::WaitForSeconds{0.1f};
    _invertedControl = true;
    co_await engine::WaitForSeconds{invertTime};
    _invertedControl = false;
}

// With the mover disabled, FixedUpdate skips its Move calls, so walking and falling do not shift
// the character during the wait.
engine::Routine MovementCharacterController::DeactivatePlayerControlByTime(float time) {
    // Runs on the caller's object, so this character may be gone when it resumes.
    engine::Ref<MovementCharacterController> self(this);
    // A local copy, since members must not be read after the wait until self is known to be alive.
    engine::Ref<engine::CharacterController> mover = _controller;
    if (engine::CharacterController* m = mover.get()) m->SetEnabled(false);
    CanControl = false;
    co_await engine::WaitForSeconds{time};
    if (!self) co_return;
    self->SetControl(true);
    if (engine::CharacterController* m = mover.get()) m->SetEnabled(true);
}

void MovementCharacterController::ChangeSpeedInTime(float speedPlus, float time) {
    StartCoroutine(ModifySpeedByTime(speedPlus, time));
}

engine::Routine MovementCharacterController::ModifySpeedByTime(float /*speedPlus*/, float time) {
    co_await engine::WaitForSeconds{time};
}

void MovementCharacterController::ChangeSpeed(float) {}
void MovementCharacterController::ResetOriginalSpeed() {}

}  // namespace TopDownShooter
