#pragma once
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/core/ExperienceType.h"
#include "game/core/Health.h"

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
class HitPoint : public Health {
public:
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
    bool IsVisible() const { return m_isVisible; }

    void UpdateCanvas();

private:
    void Dead(const std::string& playerID);
    void InstancePopUp(const std::string& text, const engine::Color& color);
    void InstancePopSuperUp(const std::string& text);
    void ShowPopUp(const engine::Prefab* templateObject, const std::string& text, const engine::Color& color);
    game::PoolManager* poolManager();
    void RaiseHealthChanged();

    std::string _playerId;
    float _hitRatio = 0.f;
    float _lastHitTime = std::numeric_limits<float>::lowest();
    bool m_isVisible = false;
    engine::Ref<game::IMatch> m_gameplayManager;
    engine::Ref<game::PoolManager> m_poolManager;
    engine::Transform* m_transform = nullptr;
};

}  // namespace TopDownShooter
