/*
 * Passes an equipped weapon's Index to the ShooterController, which is looked up on first use and
 * then kept; an item that is not a WeaponItem changes nothing.
 */
#include "game/combat/PlayerWeaponEquiper.h"

#include "game/combat/ShooterController.h"
#include "game/items/WeaponItem.h"

namespace game {

void PlayerWeaponEquiper::OnEquip(IInventoryItem* item) {
    auto* weapon = dynamic_cast<WeaponItem*>(item);
    if (!weapon) return;
    if (!m_shooter)
        m_shooter = engine::Ref<TopDownShooter::ShooterController>(GetComponent<TopDownShooter::ShooterController>());
    if (auto* shooter = m_shooter.get()) shooter->ChangeWeapons(weapon->Index);
}

}  // namespace game
