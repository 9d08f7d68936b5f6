#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ai/AIBattleDuration.h"
#include "game/ai/BattleType.h"
#include "game/character/IBotInput.h"
#include "game/character/MovementCharacterBase.h"

namespace engine {
class NavMeshAgent;
}

namespace game {
class AITarget;
class DatabaseManager;
}  // namespace game

namespace TopDownShooter {

class HitPoint;
class MovementCharacterController;
class ShooterController;

// A bot's brain and movement: idles, attacks and wanders on timed steps drawn
// per battle type, finds targets through its AITarget, moves on the
// navigation mesh and feeds its PlayerController the sticks, aim and fire
// flag, so it shoots exactly as the player does.
class AIController : public MovementCharacterBase, public IBotInput {
public:
    enum class StateType : int32_t { Idle = 0, Attack = 1, Walk = 2 };
    using BattleType = game::BattleType;

    float m_rotationSpeed = 5.f;
    game::AIBattleDuration m_durations;
    float m_walkRadius = 5.f;
    BattleType BattleMode = BattleType::None;
    StateType State = StateType::Idle;
    float m_currentDuration = 0.f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    // What the PlayerController asks.
    float GetHorizontalValue() override;
    float GetVerticalValue() override;
    float GetHorizontal2Value() override;
    float GetVertical2Value() override;
    engine::Vector3 GetMouseDirection() override;
    bool RightStickTouched() override;
    bool LeftStickTouched() const { return false; }
    float Horizontal() const override;
    float Vertical() const override;
    float Horizontal2() const override;
    float Vertical2() const override;
    bool TensionFoRightStickLowerThan(float value) const override;

    bool IsAttack() const { return m_isAttack; }
    bool IsDead() const { return m_isDei; }
    engine::Vector3 walkPosition() const { return m_walkPosition; }

    void SwitchState();                 // the timed step
    void SwitchState(StateType state);  // a request
    void OnDie(std::string killerId);
    engine::Vector3 RandomNavmeshLocation(float radius);

private:
    void ReloadBetweenFights();
    void CheckPlayer();
    void CheckTarget();
    void CheckTargetDei();
    void CheckDistanceToPlayer();
    void UpdateLook();
    void ChangeState(StateType state);
    void OnTargetDie();
    void ScheduleStep(float delay);
    engine::Transform* player();
    engine::NavMeshAgent* agent() const;
    game::AITarget* target() const;
    HitPoint* hitPoint() const;
    bool Running() const;

    bool m_isAttack = false;
    engine::Vector3 m_walkPosition{0};
    engine::Transform* m_transform = nullptr;
    bool m_hasTarget = false;
    bool m_isDei = false;
    engine::Ref<engine::Transform> m_player;
    mutable engine::Ref<engine::NavMeshAgent> m_agent;
    mutable engine::Ref<game::AITarget> m_target;
    mutable engine::Ref<HitPoint> m_hitPoint;
    engine::Ref<ShooterController> m_shooter;
    engine::Ref<game::DatabaseManager> m_databaseManager;
};

}  // namespace TopDownShooter
