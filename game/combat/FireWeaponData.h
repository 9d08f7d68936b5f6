#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/combat/Weapon.h"

namespace TopDownShooter {

// The weapon definitions of a character; the order gives the weapon indices.
class FireWeaponData : public engine::Component {
public:
    std::vector<Weapon> Weapons;

    Weapon* GetWeaponByName(const std::string& weaponName) {
        for (Weapon& w : Weapons)
            if (w.WeaponName == weaponName) return &w;
        return nullptr;
    }
    Weapon* At(int index) {
        return index >= 0 && index < static_cast<int>(Weapons.size()) ? &Weapons[static_cast<size_t>(index)] : nullptr;
    }
};

}  // namespace TopDownShooter
