/*
 * Runs a weapon pick-up from its lockout to its removal. Trigger enter and stay both lead to
 * TryTake, which offers the weapon to the shooter and either removes the pick-up or remembers the
 * refusal; trigger exit clears what was remembered about that shooter. The helpers PickupShooterOf
 * and TakePickup keep no state of their own.
 */
#include "game/combat/Weapons.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerController.h"
#include "game/combat/Pickup.h"
#include "game/combat/ShooterController.h"

namespace TopDownShooter {

// The tag must be on the collider's own object, while the controller may sit on a parent. Null
// means the collider can't take pick-ups.
ShooterController* PickupShooterOf(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return nullptr;
    auto* controller = other.gameObject()->GetComponentInParent<PlayerController>();
    return controller ? controller->ShooterController.get() : nullptr;
}

void TakePickup(engine::Component& pickup, const engine::Ref<engine::Prefab>& effect) {
    if (const engine::Prefab* e = effect.get())
        engine::Instantiate(*e, pickup.transform()->position(), pickup.transform()->rotation());
    engine::Destroy(pickup.gameObject());
}

void Weapons::Start() { StartCoroutine(ActivateByTime(ActivateTime)); }

engine::Routine Weapons::ActivateByTime(int seconds) {
    // The taken flag doubles as the lockout, so TryTake needs just one test for both.
    _isTaken = true;
    co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    _isTaken = false;
}

bool Weapons::WasRefused(const ShooterController* shooter) const {
    return std::any_of(m_refused.begin(), m_refused.end(), [shooter](const auto& r) { return r.get() == shooter; });
}

void Weapons::TryTake(ShooterController& shooter) {
    if (_isTaken || &shooter == droppedBy.get() || WasRefused(&shooter)) return;
    if (!shooter.AddWeaponWhitBullets(WeaponIndex, WeaponBulletAmount)) {
        // Without this record, OnTriggerStay would repeat the offer for as long as the shooter
        // stands here.
        m_refused.emplace_back(&shooter);
        return;
    }
    _isTaken = true;
    TakePickup(*this, TakenEffect);
}

void Weapons::OnTriggerEnter(engine::Collider& other) {
    if (ShooterController* shooter = PickupShooterOf(other)) TryTake(*shooter);
}

// Covers the character that was already on the pick-up when its lockout ended.
void Weapons::OnTriggerStay(engine::Collider& other) {
    if (ShooterController* shooter = PickupShooterOf(other)) TryTake(*shooter);
}

void Weapons::OnTriggerExit(engine::Collider& other) {
    ShooterController* shooter = PickupShooterOf(other);
    if (!shooter) return;
    // Also drops references whose shooter no longer exists.
    std::erase_if(m_refused, [shooter](const auto& r) { return !r || r.get() == shooter; });
    if (droppedBy.get() == shooter) droppedBy.reset();
}

}  // namespace TopDownShooter
