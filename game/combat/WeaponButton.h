#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace TopDownShooter {

class ShooterController;
class ShowPlayerWeapons;

// One HUD button of a carried weapon: its key number, name, rounds and icon.
// Its number key takes the weapon in hand.
class WeaponButton : public engine::Component {
public:
    engine::Ref<TopDownShooter::ShowPlayerWeapons> ShowPlayerWeaponsComponent;
    engine::Ref<ShooterController> ShooterControllerComponent;
    engine::Ref<engine::ui::Text> InputNumberText;
    engine::Ref<engine::ui::Text> WeaponName;
    engine::Ref<engine::ui::Text> WeaponCurrentBullets;
    engine::Ref<engine::ui::Image> WeaponIcon;
    int CurrentButtonWeaponIndex = -1;
    int InputNumber = 0;

    void SetButton(const std::string& weaponName, int weaponIndex, int inputNumber, ShowPlayerWeapons* show,
                   ShooterController* shooter);
    void ChangeWeaponToThis();
    void RefreshColor();
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace TopDownShooter
