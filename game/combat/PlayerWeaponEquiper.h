#pragma once
#include "engine/core/Object.h"
#include "game/items/InventoryCategoryListener.h"

namespace TopDownShooter {
class ShooterController;
}

namespace game {

// Puts the weapon equipped in the weapon slot into the shooter's hand.
class PlayerWeaponEquiper : public InventoryCategoryListener {
public:
    using InventoryCategoryListener::OnEquip;
    void OnEquip(IInventoryItem* item) override;

private:
    engine::Ref<TopDownShooter::ShooterController> m_shooter;
};

}  // namespace game
