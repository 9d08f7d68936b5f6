#pragma once
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/core/Notification.h"
#include "game/core/MinMaxStruct.h"
#include "game/core/ExperienceType.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {
class IMatch;
class PoolManager;
}  // namespace game

namespace TopDownShooter {

class FlashOnDamage;

// Health of anything that can be hurt: characters and destructible objects.
// Takes damage (or heals with a negative amount), credits the attacker with
// bonus and experience on the bus, shows its bar and damage numbers near the
// player, and at death publishes the kill and removes its object.
class HitPoint : public engine::Component {
public:
    Notification<std::string> OnDie;             // the attacker's id
    Notification<int> OnHit;                     // the damage amount
    Notification<game::MinMaxStruct> OnChangeHitPoint;  // min 0, max, current

    float MaxHitPoint = 100.f;
    int BonusFactorOnDie = 10;
    game::ExperienceType ExperienceType = game::ExperienceType::None;
    engine::Ref<engine::GameObject> DestroyTargetObject;
    engine::Ref<engine::Prefab> DeathEffectTemplate;
    engine::Ref<engine::Animator> PlayerAnimator;
    engine::Ref<engine::GameObject> UICanvas;
    float UIDuration = 5.f;
    engine::Ref<engine::Prefab> PopUpTemplate;
    engine::Color PopUpTextColor{1, 0, 0, 1};
    engine::Color PopUpReversHpTextColor{0, 1, 0, 1};
    engine::Ref<engine::Prefab> PopSuperUpTemplate;
    engine::Color PopSuperUpTextColor{1, 0, 0, 1};
    // The bar image inside UICanvas; its horizontal scale shows the health ratio.
    engine::Ref<engine::Transform> CurrentHitPointImage;
    engine::Ref<TopDownShooter::FlashOnDamage> FlashOnDamage;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ApplyDamage(int amount, const std::string& playerID);
    const std::string& PlayerId();
    float CurrentHitPoint() const { return m_current; }
    void SetCurrentHitPoint(float value) { m_current = value; }
    bool IsVisible() const { return m_isVisible; }
    bool IsDead() const { return m_isDie; }

    void UpdateCanvas();

private:
    void Dead(const std::string& playerID);
    void InstancePopUp(const std::string& text, const engine::Color& color);
    void InstancePopSuperUp(const std::string& text);
    void ShowPopUp(const engine::Prefab* templateObject, const std::string& text, const engine::Color& color);
    game::PoolManager* poolManager();
    void RaiseHealthChanged();

    float m_current = 100.f;
    std::string _playerId;
    float _hitRatio = 0.f;
    float _lastHitTime = std::numeric_limits<float>::lowest();
    bool m_isDie = false;
    bool m_isVisible = false;
    engine::Ref<game::IMatch> m_gameplayManager;
    engine::Ref<game::PoolManager> m_poolManager;
    engine::Transform* m_transform = nullptr;
};

}  // namespace TopDownShooter
