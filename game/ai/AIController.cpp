/*
 * Drives a bot as a timed state machine and presents the outcome as stick input. Start takes the
 * first step, and the timed SwitchState schedules the next one, swinging between Idle and Attack
 * while there is a target. During a running match, Update looks for the player, notices a lost
 * target, derives the attack flag from BattleMode and State, then turns and moves the bot;
 * FixedUpdate lets go of a player who got too far away. The input getters read the agent's
 * velocity and the current target, so they reflect what Update last decided. OnDie ends the cycle.
 */
#include "game/ai/AIController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/MinimapMarker.h"
#include "game/ai/AITarget.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/IMatch.h"
#include "game/core/Layers.h"
#include "game/feedback/VibrationManager.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace TopDownShooter {

using game::IMatch;

namespace {
// ScheduleStep and the CancelInvoke calls must share this name, or a pending step could not be
// cancelled.
constexpr const char* kStep = "SwitchState";
bool MatchRunning() { return IMatch::state == IMatch::State::Started; }
}  // namespace

engine::NavMeshAgent* AIController::agent() const {
    if (!m_agent) m_agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    return m_agent.get();
}

game::AITarget* AIController::target() const {
    if (!m_target) m_target = engine::Ref<game::AITarget>(GetComponent<game::AITarget>());
    return m_target.get();
}

HitPoint* AIController::hitPoint() const {
    if (!m_hitPoint) m_hitPoint = engine::Ref<HitPoint>(GetComponentInChildren<HitPoint>(true));
    return m_hitPoint.get();
}

// Cached until the object goes away, then searched for again. Null means that the scene has no
// player, which CheckDistanceToPlayer turns into wandering.
engine::Transform* AIController::player() {
    if (!m_player)
        if (auto* movement = engine::FindObjectOfType<MovementCharacterController>())
            m_player = engine::Ref<engine::Transform>(movement->transform());
    return m_player.get();
}

void AIController::Start() {
    m_transform = transform();
    // Starting at its own position makes the first Walk frame treat the point as reached and draw
    // a new one.
    m_walkPosition = m_transform->position();
    if (engine::Animator* a = PlayerAnimator.get()) a->SetBool("Grounded", true);
    // State starts as Idle by default, so this step goes straight to Attack and begins the chain
    // of timed steps.
    SwitchState();
    if (HitPoint* hp = hitPoint()) hp->OnDie.Add(this, &AIController::OnDie);
}

void AIController::OnDestroy() {
    // Reads the cached reference instead of calling hitPoint(), so that teardown starts no new
    // component search.
    if (HitPoint* hp = m_hitPoint.get()) hp->OnDie.Remove(this, &AIController::OnDie);
}

// ---------------------------------------------------------------- inputs

float AIController::GetHorizontalValue() {
    // The agent's raw velocity stands in for the left stick, so the values are speeds and are not
    // limited to -1..1.
    engine::NavMeshAgent* a = agent();
    return a ? a->velocity().x : 0.f;
}
float AIController::GetVerticalValue() {
    engine::NavMeshAgent* a = agent();
    return a ? a->velocity().z : 0.f;
}
engine::Vector3 AIController::GetMouseDirection() {
    game::AITarget* t = target();
    engine::Transform* current = t ? t->CurrentTarget() : nullptr;
    // Outside an attack the aim is zero even with a target, and so are the right-stick values
    // built on it.
    if (!current || !m_isAttack) return engine::Vector3(0);
    engine::Vector3 d = current->position() - transform()->position();
    d.y = 0.f;
    return d;
}
float AIController::GetHorizontal2Value() {
    game::AITarget* t = target();
    return t && t->CurrentTarget() ? GetMouseDirection().x : 0.f;
}
float AIController::GetVertical2Value() {
    game::AITarget* t = target();
    return t && t->CurrentTarget() ? GetMouseDirection().z : 0.f;
}
// m_isAttack keeps its last value while Update returns early, so the match check is what ends the
// fire flag when the match stops running.
bool AIController::RightStickTouched() { return MatchRunning() && m_isAttack; }

// The getters are not const, hence the cast; all they change is the cached component references.
float AIController::Horizontal() const { return const_cast<AIController*>(this)->GetHorizontalValue(); }
float AIController::Vertical() const { return const_cast<AIController*>(this)->GetVerticalValue(); }
float AIController::Horizontal2() const { return const_cast<AIController*>(this)->GetHorizontal2Value(); }
float AIController::Vertical2() const { return const_cast<AIController*>(this)->GetVertical2Value(); }
// True when either right-stick axis exceeds the value in magnitude: for 0.2, axes of -0.5 and 0
// give true, 0.1 and 0 give false.
bool AIController::TensionFoRightStickLowerThan(float value) const {
    return value < std::fabs(Horizontal2()) || value < std::fabs(Vertical2());
}

// ---------------------------------------------------------------- per frame and step

bool AIController::Running() const {
    engine::NavMeshAgent* a = agent();
    if (!a) return false;
    engine::Vector3 v = a->velocity();
    return v.x != 0.f || v.z != 0.f;
}

void AIController::Update() {
    if (!MatchRunning() || m_isDei) return;
    if (BattleMode != BattleType::Player) CheckPlayer();
    // Comes before m_isAttack is computed, so an attacking bot whose target has just vanished does
    // not keep firing for another frame.
    CheckTargetDei();
    CheckDistanceToPlayer();
    if (engine::Animator* a = PlayerAnimator.get()) a->SetBool("Running", Running());
    m_isAttack = BattleMode != BattleType::None && State == StateType::Attack;
    if (!m_isAttack) ReloadBetweenFights();
    UpdateLook();
    engine::NavMeshAgent* a = agent();
    switch (State) {
        case StateType::Idle:
            break;
        case StateType::Walk:
            // Taking the bot's own height makes the distance below purely horizontal; otherwise a
            // point on a slope might never count as reached.
            m_walkPosition.y = m_transform->position().y;
            if (engine::Distance(m_transform->position(), m_walkPosition) < 1.f)
                m_walkPosition = RandomNavmeshLocation(m_walkRadius);
            if (a) a->SetDestination(m_walkPosition);
            break;
        case StateType::Attack: {
            game::AITarget* t = target();
            engine::Transform* current = t ? t->CurrentTarget() : nullptr;
            if (!current || !a) break;
            engine::Vector3 d = m_transform->position() - current->position();
            d.y = 0.f;
            d = engine::Normalized(d);
            // Aims at a point short of the target on the bot's side. With the target at x = 0, the
            // bot at x = 10 and a minimum distance of 2, it heads for x = 2; from x = 1 it backs
            // away to the same point.
            a->SetDestination(current->position() + d * t->MinDistanceToTarget);
            break;
        }
    }
}

// Out of a fight a bot tops up a magazine that is half spent, as a player
// would; in a fight its empty trigger reloads by itself.
void AIController::ReloadBetweenFights() {
    if (!m_shooter) {
        auto* input = GetComponent<PlayerController>();
        m_shooter = engine::Ref<ShooterController>(input ? input->ShooterController.get() : nullptr);
    }
    ShooterController* shooter = m_shooter.get();
    if (!shooter || shooter->PlayerIsReloading() || shooter->SpareRoundsInHand() <= 0) return;
    const int capacity = shooter->MagazineCapacityInHand();
    // Doubling the rounds avoids integer division: of 30 rounds, 15 left triggers a reload and 16
    // does not. A capacity of 0 never does.
    if (capacity > 0 && shooter->RoundsInHand() * 2 <= capacity) shooter->ReloadWeapon();
}

void AIController::FixedUpdate() {
    if (!MatchRunning() || m_isDei || State == StateType::Idle) return;
    // A player target dropped here is noticed by CheckTargetDei in a later Update.
    if (game::AITarget* t = target()) t->Refresh();
    if (engine::Animator* a = PlayerAnimator.get()) {
        // The direction to the walk point is turned into the bot's own axes, so the animator gets
        // forward and sideways shares whatever way the body faces.
        engine::Vector3 local =
            m_transform->InverseTransformDirection(engine::Normalized(m_walkPosition - m_transform->position()));
        a->SetFloat("Y", local.z, 0.1f, engine::Time::deltaTime());
        a->SetFloat("X", local.x, 0.1f, engine::Time::deltaTime());
    }
}

// Facing is chosen by rank: the target during an attack, else the direction of travel, else the
// present heading.
void AIController::UpdateLook() {
    engine::NavMeshAgent* a = agent();
    engine::Vector3 facing = m_transform->forward();
    if (a && engine::Magnitude(a->velocity()) > 0.f) facing = a->velocity();
    game::AITarget* t = target();
    if (engine::Transform* current = t ? t->CurrentTarget() : nullptr; current && m_isAttack) {
        facing = current->position() - m_transform->position();
        facing.y = 0.f;
    }
    facing.y = 0.f;
    // A flattened vector of almost no length has no direction to build a rotation from, so the bot
    // keeps its rotation.
    if (engine::SqrMagnitude(facing) < 1e-8f) return;
    engine::Quaternion desired = engine::LookRotation(facing);
    // Covers a share of the remaining turn each frame: at speed 5 and a frame of 0.02 s that is a
    // tenth, so the turn slows as it nears the goal.
    m_transform->SetRotation(
        engine::Slerp(m_transform->rotation(), desired, engine::Time::deltaTime() * m_rotationSpeed));
}

void AIController::CheckPlayer() {
    game::AITarget* t = target();
    if (t && t->ScanPlayer()) BattleMode = BattleType::Player;
}

// Searches only when there is no target, and leaves BattleMode alone unless a new one is found.
// The layer of the find decides which durations apply.
void AIController::CheckTarget() {
    game::AITarget* t = target();
    if (!t || t->CurrentTarget() || !t->Scan()) return;
    BattleMode = engine::LayerOf(t->CurrentTarget()->gameObject()) == game::Layers::Player ? BattleType::Player
                                                                                           : BattleType::Obstacle;
}

// m_hasTarget remembers the previous frame, so a loss is reported once, when the target goes from
// present to absent. Destruction and a drop by Refresh look the same here.
void AIController::CheckTargetDei() {
    game::AITarget* t = target();
    bool present = t && t->CurrentTarget();
    if (m_hasTarget && !present) {
        m_hasTarget = false;
        OnTargetDie();
    }
    if (!m_hasTarget && t && t->CurrentTarget()) m_hasTarget = true;
}

// Tests whether a player exists at all, not how far away it is. Without one the bot wanders; when
// one appears, a wandering bot returns to the Idle and Attack cycle.
void AIController::CheckDistanceToPlayer() {
    if (!player()) {
        if (State != StateType::Walk) {
            m_currentDuration = 0.f;
            BattleMode = BattleType::None;
            State = StateType::Walk;
        }
    } else if (State == StateType::Walk) {
        SwitchState(StateType::Idle);
    }
}

// The random direction is normalized, so the sample lies a full radius away before it is moved
// onto the mesh. If no mesh is found within the radius, the result is the world origin.
engine::Vector3 AIController::RandomNavmeshLocation(float radius) {
    engine::Vector3 point = engine::Normalized(engine::Random::insideUnitSphere()) * radius + m_transform->position();
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, radius, engine::NavMesh::AllAreas, &hit)) return hit.position;
    return engine::Vector3(0);
}

// ---------------------------------------------------------------- states

void AIController::ChangeState(StateType state) {
    State = state;
    if (state == StateType::Idle) {
        // Idle halts the agent by making its own position the destination; resetting the walk
        // point makes a later Walk draw a fresh one.
        m_walkPosition = m_transform->position();
        if (engine::NavMeshAgent* a = agent()) a->SetDestination(m_transform->position());
    }
}

// Each timed step calls this again for its successor, which keeps the cycle going until the step
// is cancelled.
void AIController::ScheduleStep(float delay) {
    m_currentDuration = delay;
    Invoke(kStep, delay, [this] { SwitchState(); });
}

void AIController::SwitchState() {
    m_currentDuration = 0.f;
    switch (State) {
        case StateType::Attack:
            CheckTarget();
            // With a target, this attack phase is over and a pause follows. Without one, the bot
            // stays in Attack and searches again after another action duration.
            if (game::AITarget* t = target(); t && t->CurrentTarget()) {
                ChangeState(StateType::Idle);
                ScheduleStep(m_durations.GetRandomIdleDuration(BattleMode));
            } else {
                ScheduleStep(m_durations.GetRandomActionDuration(BattleMode));
            }
            break;
        case StateType::Idle:
            State = StateType::Attack;
            ScheduleStep(m_durations.GetRandomActionDuration(BattleMode));
            break;
        case StateType::Walk:
            // Wandering needs no timing of its own, as Update picks the points; the zero delay
            // merely keeps the chain of steps alive.
            ScheduleStep(0.f);
            m_currentDuration = 0.f;
            break;
    }
}

void AIController::SwitchState(StateType state) {
    m_currentDuration = 0.f;
    switch (state) {
        case StateType::Walk:
            BattleMode = BattleType::None;
            State = StateType::Walk;
            break;
        case StateType::Attack:
            CheckTarget();
            // A request to attack is granted only if there is a target; otherwise the bot idles
            // for a while first.
            if (game::AITarget* t = target(); t && t->CurrentTarget()) {
                State = StateType::Attack;
                ScheduleStep(m_durations.GetRandomActionDuration(BattleMode));
            } else {
                ChangeState(StateType::Idle);
                ScheduleStep(m_durations.GetRandomIdleDuration(BattleMode));
            }
            break;
        case StateType::Idle:
            ChangeState(StateType::Idle);
            ScheduleStep(m_durations.GetRandomIdleDuration(BattleMode));
            break;
    }
}

void AIController::OnTargetDie() {
    if (State != StateType::Attack) return;
    CancelInvoke(kStep);
    // Cleared before the step, because CheckTarget sets BattleMode only when it finds something.
    // The step then runs the Attack case at once: a new target leads to a pause, none to another
    // search later.
    BattleMode = BattleType::None;
    SwitchState();
}

// Runs its effects once, whoever the killer was, since the id passed in is ignored.
void AIController::OnDie(std::string) {
    if (m_isDei) return;
    if (engine::Transform* p = player())
        if (auto* playerHealth = engine::GetComponentInChildren<HitPoint>(p->gameObject())) {
            auto* controller = GetComponent<PlayerController>();
            // The damage is negative: a player with a MaxHitPoint of 100 is passed -100, along
            // with this bot's id.
            playerHealth->ApplyDamage(-static_cast<int>(playerHealth->MaxHitPoint),
                                      controller ? controller->ID() : std::string());
        }
    // A dead bot hunts nobody: it frees its place among the player's hunters at once.
    if (game::AITarget* t = target()) t->SetCurrentTarget(nullptr);
    BattleMode = BattleType::None;
    m_isDei = true;
    // Update returns early once m_isDei is set and would no longer clear this flag, so the bot
    // would go on reporting fire.
    m_isAttack = false;
    ChangeState(StateType::Idle);
    // A step still pending would otherwise switch the dead bot back to Attack.
    CancelInvoke(kStep);
    if (engine::NavMeshAgent* a = agent()) {
        a->SetDestination(m_transform->position());
        a->SetIsStopped(true);
        a->SetVelocity(engine::Vector3(0));
    }
    if (auto* marker = GetComponentInChildren<engine::ui::MinimapMarker>(true)) marker->RemoveMarker();
    game::DatabaseManager* db = game::DatabaseManager::Find(m_databaseManager);
    int force = db && db->Database ? db->Database->BotDieVibrateForce : 0;
    if (force > 0)
        if (game::VibrationManager* vibration = game::VibrationManager::Instance()) vibration->Vibrate(force);
}

}  // namespace TopDownShooter
