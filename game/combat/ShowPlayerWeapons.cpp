#include "game/combat/ShowPlayerWeapons.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/combat/ShooterController.h"
#include "game/combat/WeaponButton.h"

namespace TopDownShooter {

void ShowPlayerWeapons::FixedUpdate() {
    ShooterController* shooter = PlayerShooterControllerComponent.get();
    if (!shooter) return;
    int count = static_cast<int>(shooter->WeaponsBullets.size());
    if (count != _lasWeaponCount) {
        Rebuild();
        _lasWeaponCount = count;
    }
    // The player's shooter is authored with at least two pockets; a missing one shows nothing.
    if (auto* t = PlayerBullet1.get(); t && shooter->BulletType.size() > 0)
        t->text = std::to_string(shooter->BulletType[0].BulletInPocket);
    if (auto* t = PlayerBullet2.get(); t && shooter->BulletType.size() > 1)
        t->text = std::to_string(shooter->BulletType[1].BulletInPocket);
}

void ShowPlayerWeapons::Rebuild() {
    ShooterController* shooter = PlayerShooterControllerComponent.get();
    const auto& carried = shooter->WeaponsBullets;
    for (size_t i = 0; i < CurrentWeaponsButtons.size(); ++i) {
        TopDownShooter::WeaponButton* button = CurrentWeaponsButtons[i].get();
        if (!button) continue;
        if (i < carried.size()) {
            button->SetButton(carried[i].WeaponName, carried[i].WeaponLoadIndex, static_cast<int>(i) + 1, this, shooter);
            button->gameObject()->SetActive(true);
        } else {
            button->gameObject()->SetActive(false);
        }
    }
    RefreshColors();
}

void ShowPlayerWeapons::RefreshColors() {
    for (auto& ref : CurrentWeaponsButtons)
        if (TopDownShooter::WeaponButton* button = ref.get()) button->RefreshColor();
}

void ShowPlayerWeapons::EquipWeapon(int weaponToEquip) {
    if (ShooterController* shooter = PlayerShooterControllerComponent.get()) shooter->ChangeWeapons(weaponToEquip);
    RefreshColors();
}

}  // namespace TopDownShooter
