/*
 * Carries a hit from contact to death. Collisions and triggers feed ApplyDamage, which sends the
 * bonus and experience events, changes the health, shows the feedback, calls Dead at zero and then
 * reports the new health. FixedUpdate keeps m_isVisible current; it gates the bar, the blink and
 * the hit numbers, never the health itself. Events and notifications run other components' code in
 * the middle of this, so the order of the steps and the checks between them matter.
 */
#include "game/combat/HitPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/character/PlayerController.h"
#include "game/combat/Damage.h"
#include "game/combat/FlashOnDamage.h"
#include "game/combat/PopUpText.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/IMatch.h"
#include "game/spawning/PoolManager.h"

namespace TopDownShooter {

using game::EventHandler;
using game::EVENTS;
using game::IMatch;

void HitPoint::Awake() {
    m_transform = transform();
    m_gameplayManager = engine::Ref<IMatch>(IMatch::Current());
    m_current = MaxHitPoint;
    // The lowest float makes the last hit look endlessly old, so UpdateCanvas starts with the bar
    // hidden.
    _lastHitTime = std::numeric_limits<float>::lowest();
    if (UICanvas) UpdateCanvas();
}

void HitPoint::Start() { RaiseHealthChanged(); }

void HitPoint::FixedUpdate() {
    IMatch* gameplay = m_gameplayManager.get();
    // Without a match the distance becomes -1, which counts as not visible, just like 900 or more.
    float d = gameplay ? gameplay->SqrtDistanceToPlayer(m_transform->position()) : -1.f;
    m_isVisible = d >= 0.f && d < 900.f;
}

void HitPoint::UpdateCanvas() {
    if (engine::GameObject* canvas = UICanvas.get())
        engine::SetActive(canvas, engine::Time::time() - _lastHitTime < UIDuration);
}

const std::string& HitPoint::PlayerId() {
    if (!_playerId.empty()) return _playerId;
    std::string id = "Object";
    if (engine::Animator* animator = PlayerAnimator.get()) {
        engine::Transform* parent = animator->transform()->parent();
        if (parent)
            if (auto* controller = engine::GetComponent<PlayerController>(parent->gameObject())) id = controller->ID();
    }
    // Kept after the first lookup: once "Object" is stored, a PlayerAnimator assigned later no
    // longer changes the id. An empty id from the controller is looked up again on the next call.
    _playerId = id;
    return _playerId;
}

game::PoolManager* HitPoint::poolManager() {
    if (!m_poolManager) m_poolManager = engine::Ref<game::PoolManager>(game::PoolManager::Instance());
    return m_poolManager.get();
}

void HitPoint::ApplyDamage(int amount, const std::string& playerID) {
    if (IMatch::state != IMatch::State::Started || m_isDie) return;
    // The event handlers and death listeners called below may destroy this object. The Ref shows
    // that, and is checked before members are touched again.
    engine::Ref<HitPoint> self(this);
    // Healing, a negative amount, and a zero hit earn neither bonus nor experience.
    if (amount > 0) {
        EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, amount, playerID);
        if (ExperienceType != game::ExperienceType::None)
            EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType, amount, playerID);
    }
    if (!self) return;
    _lastHitTime = engine::Time::time();
    m_current -= static_cast<float>(amount);
    if (m_isVisible) {
        if (UICanvas) {
            if (engine::Transform* bar = CurrentHitPointImage.get()) {
                // The cap on m_current comes further down: healing 20 from 90 with a maximum of
                // 100 stands at 110 here, and the min keeps the bar at 1.
                _hitRatio = std::min(m_current, MaxHitPoint) / MaxHitPoint;
                bar->SetLocalScale({_hitRatio, 1, 1});
            }
            UpdateCanvas();
        }
        // Each hit schedules its own hide; earlier ones find a newer hit and keep the bar.
        Invoke("UpdateCanvas", UIDuration + 0.01f, [this] { UpdateCanvas(); });
        if (auto* flash = FlashOnDamage.get()) flash->StartDamageFlash();
        if (PopUpTemplate)
            InstancePopUp(std::to_string(std::abs(amount)), amount > 0 ? PopUpTextColor : PopUpReversHpTextColor);
    }
    if (m_current <= 0.f) {
        // Set to zero ahead of Dead, so code that reads the health during the death calls sees 0
        // and not a negative rest.
        m_current = 0.f;
        Dead(playerID);
    }
    if (!self) return;
    if (m_current > MaxHitPoint) m_current = MaxHitPoint;
    RaiseHealthChanged();
    // A fatal hit also gets here if the object still exists, so OnHit follows OnDie for the same
    // damage and an ExplosionController throws its small burst on top of the full one.
    if (amount > 0) OnHit.Invoke(amount);
}

void HitPoint::RaiseHealthChanged() { OnChangeHitPoint.Invoke(game::MinMaxStruct{0.f, MaxHitPoint, m_current}); }

void HitPoint::Dead(const std::string& playerID) {
    if (m_isDie) return;
    // Raised before any event goes out: a listener that damages this object again is turned away
    // at the top of ApplyDamage, so one death is not paid twice.
    m_isDie = true;
    if (engine::GameObject* canvas = UICanvas.get()) engine::SetActive(canvas, false);
    // Comes on top of the bonus ApplyDamage has already sent for the damage of the same hit.
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, BonusFactorOnDie, playerID);
    if (ExperienceType != game::ExperienceType::None) {
        if (PopSuperUpTemplate) InstancePopSuperUp(std::to_string(BonusFactorOnDie));
        EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType, BonusFactorOnDie, playerID);
    }
    if (engine::Animator* animator = PlayerAnimator.get()) animator->SetTrigger("Die");
    OnDie.Invoke(playerID);
    if (const engine::Prefab* effect = DeathEffectTemplate.get()) {
        game::PoolManager* pool = poolManager();
        // The prefab's name is the key into the pool. Without a pool or an item the death goes on
        // with just a warning.
        engine::GameObject* item = pool ? pool->GetPoolItem(effect->name()) : nullptr;
        if (!item) {
            engine::Log::Warning("Net obyekta v pule {}", effect->name());
        } else {
            engine::TransformOf(item)->SetPositionAndRotation(m_transform->position(), m_transform->rotation());
            engine::SetActive(item, true);
        }
    }
    // With an animator the target stays 2 s, which leaves the "Die" trigger time to play; without
    // one the delay is zero. If no target is set, nothing is removed.
    if (engine::GameObject* target = DestroyTargetObject.get()) engine::Destroy(target, PlayerAnimator ? 2.f : 0.f);
}

void HitPoint::InstancePopUp(const std::string& text, const engine::Color& color) {
    ShowPopUp(PopUpTemplate.get(), text, color);
}

void HitPoint::InstancePopSuperUp(const std::string& text) {
    ShowPopUp(PopSuperUpTemplate.get(), text, PopSuperUpTextColor);
}

void HitPoint::ShowPopUp(const engine::Prefab* templateObject, const std::string& text, const engine::Color& color) {
    if (!templateObject) return;
    game::PoolManager* pool = poolManager();
    engine::GameObject* item = pool ? pool->GetPoolItem(templateObject->name()) : nullptr;
    if (!item) return;
    // Where the number shows is only looked at: a window drawing more must not move the match.
    engine::TransformOf(item)->SetPositionAndRotation(
        m_transform->position() + engine::Random::Cosmetic().insideUnitSphere() * 0.4f, m_transform->rotation());
    engine::SetActive(item, true);
    // The text goes to the item's first child; an item without children is shown with whatever it
    // already holds.
    if (engine::TransformOf(item)->childCount() > 0)
        SetPopUpText(*engine::TransformOf(item)->GetChild(0)->gameObject(), text, color);
}

// Shared by both kinds of contact. An object without a Damage component does nothing, and a
// negative DamagePower heals.
static void TakeHitFrom(HitPoint& hp, engine::GameObject* other) {
    if (!other) return;
    if (auto* damage = engine::GetComponent<Damage>(other)) hp.ApplyDamage(damage->DamagePower, damage->playerID);
}

void HitPoint::OnCollisionEnter(const engine::Collision& collision) { TakeHitFrom(*this, collision.gameObject()); }

void HitPoint::OnTriggerEnter(engine::Collider& other) { TakeHitFrom(*this, other.gameObject()); }

}  // namespace TopDownShooter
