#include "game/combat/Bullets.h"

#include "game/combat/Pickup.h"
#include "game/combat/ShooterController.h"

namespace TopDownShooter {

void Bullets::OnTriggerEnter(engine::Collider& other) {
    if (_isTaken) return;
    ShooterController* shooter = PickupShooterOf(other);
    if (!shooter || !shooter->AddBullet(BulletId, BulletAmount)) return;
    _isTaken = true;
    TakePickup(*this, TakenEffect);
}

// A box lying where the character already stands is taken too.
void Bullets::OnTriggerStay(engine::Collider& other) { OnTriggerEnter(other); }

}  // namespace TopDownShooter
