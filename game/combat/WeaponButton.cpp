/*
 * Shows one carried weapon and lets its number key select it. ShowPlayerWeapons calls SetButton to
 * bind the slot, then RefreshColor when the weapon in hand changes; the button itself polls its
 * key in Update and its rounds in FixedUpdate. A key press goes back through ShowPlayerWeapons
 * rather than straight to the shooter, so the control check there applies.
 */
#include "game/combat/WeaponButton.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/ShooterController.h"
#include "game/combat/ShowPlayerWeapons.h"

namespace TopDownShooter {

void WeaponButton::SetButton(const std::string& weaponName, int weaponIndex, int inputNumber, ShowPlayerWeapons* show,
                             ShooterController* shooter) {
    if (auto* t = InputNumberText.get()) t->text = std::to_string(inputNumber);
    if (auto* t = WeaponName.get()) t->text = weaponName;
    ShowPlayerWeaponsComponent = engine::Ref<ShowPlayerWeapons>(show);
    ShooterControllerComponent = engine::Ref<ShooterController>(shooter);
    CurrentButtonWeaponIndex = weaponIndex;
    InputNumber = inputNumber;
    FireWeaponData* data = shooter ? shooter->WeaponData.get() : nullptr;
    // Without a shooter, weapon data or matching weapon, the icon's sprite is cleared, so a reused
    // button does not keep the previous picture.
    Weapon* w = data ? data->At(weaponIndex) : nullptr;
    if (auto* icon = WeaponIcon.get()) icon->sprite = w ? w->WeaponImage : nullptr;
}

void WeaponButton::ChangeWeaponToThis() {
    if (auto* show = ShowPlayerWeaponsComponent.get()) show->EquipWeapon(CurrentButtonWeaponIndex);
}

void WeaponButton::RefreshColor() {
    ShooterController* shooter = ShooterControllerComponent.get();
    bool inHand = shooter && shooter->CurrentDbWeaponIndex == CurrentButtonWeaponIndex;
    engine::Color c = inHand ? engine::Color(0, 1, 0, 1) : engine::Color::white();
    if (auto* t = WeaponName.get()) t->color = c;
    if (auto* image = GetComponent<engine::ui::Image>()) image->color = c;
}

void WeaponButton::Update() {
    // The number keys 1..9 pick the weapon of that button.
    if (InputNumber >= 1 && InputNumber <= 9) {
        // Relies on the digit key codes being consecutive: InputNumber 3 gives Alpha0 + 3, the 3
        // key.
        auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + InputNumber);
        if (engine::Input::GetKeyDown(key)) ChangeWeaponToThis();
    }
}

void WeaponButton::FixedUpdate() {
    ShooterController* shooter = ShooterControllerComponent.get();
    auto* label = WeaponCurrentBullets.get();
    if (!shooter || !label) return;
    // The reloading flag belongs to the shooter, not to a weapon, so the index check keeps
    // "Reload" off the other buttons.
    if (shooter->CurrentDbWeaponIndex == CurrentButtonWeaponIndex && shooter->PlayerIsReloading()) {
        label->text = "Reload";
        return;
    }
    // Matches by weapon index, not by slot; when no entry matches, the label keeps its last text.
    for (const auto& entry : shooter->WeaponsBullets)
        if (entry.WeaponLoadIndex == CurrentButtonWeaponIndex) label->text = std::to_string(entry.WeaponCurrentBullets);
}

}  // namespace TopDownShooter
