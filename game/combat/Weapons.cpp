#include "game/combat/Weapons.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerController.h"
#include "game/combat/Pickup.h"
#include "game/combat/ShooterController.h"

namespace TopDownShooter {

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
    _isTaken = true;
    co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    _isTaken = false;
}

void Weapons::OnTriggerEnter(engine::Collider& other) {
    if (_isTaken) return;
    ShooterController* shooter = PickupShooterOf(other);
    if (!shooter || !shooter->AddWeaponWhitBullets(WeaponIndex, WeaponBulletAmount)) return;
    _isTaken = true;
    TakePickup(*this, TakenEffect);
}

}  // namespace TopDownShooter
