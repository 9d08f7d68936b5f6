#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine::ui {
class Text;
}

namespace TopDownShooter {

class ShooterController;
class WeaponButton;

// The HUD list of the player's carried weapons, one button per slot, and the
// spare rounds of the first two pockets. Besides each button's number key, the
// mouse wheel, a game pad's shoulder buttons and the touch HUD's weapon button step through the carried
// weapons. Without an authored shooter it follows the player's character.
class ShowPlayerWeapons : public engine::Component {
public:
    engine::Ref<ShooterController> PlayerShooterControllerComponent;
    engine::Ref<engine::ui::Text> PlayerBullet1;
    engine::Ref<engine::ui::Text> PlayerBullet2;
    engine::Ref<engine::Prefab> WeaponButton;      // kept for authored content; not used
    engine::Ref<engine::Transform> ButtonContent;  // kept for authored content; not used
    std::vector<engine::Ref<TopDownShooter::WeaponButton>> CurrentWeaponsButtons;

    void Update() override;
    void FixedUpdate() override;
    void EquipWeapon(int weaponToEquip);
    // What the wheel and the shoulder buttons do (and the touch HUD's weapon
    // button): the next (1) or previous (-1) carried weapon, while the player has control.
    void SelectNext(int step);

private:
    ShooterController* Shooter();
    bool PlayerHasControl();
    void Rebuild();
    void RefreshColors();
    int _lasWeaponCount = 0;
    int m_lastWeaponInHand = -1;
};

}  // namespace TopDownShooter
