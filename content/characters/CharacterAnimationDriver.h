#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}
namespace TopDownShooter {
class HitPoint;
class MovementCharacterController;
class ShooterController;
}  // namespace TopDownShooter

namespace content {

// Tells the body's animator what the movement, the shooter and the health do
// beyond the parameters they write themselves: the jetpack firing (its fuel
// falls), a glide, the double jump, a reload and each hit taken. Every
// reference is optional (bots have no jetpack).
class CharacterAnimationDriver : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<TopDownShooter::MovementCharacterController> movement;
    engine::Ref<TopDownShooter::ShooterController> shooter;
    engine::Ref<TopDownShooter::HitPoint> health;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHit(int damage);

    float m_lastFuel = -1.f;
    bool m_doubleJumpWasAvailable = false;
    bool m_listening = false;
};

}  // namespace content
