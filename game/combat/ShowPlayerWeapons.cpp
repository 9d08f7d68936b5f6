/*
 * Keeps the HUD weapon list in step with the player's ShooterController by polling it. Update
 * turns the wheel and shoulder buttons into a step of one slot, while FixedUpdate compares the
 * carried count and the weapon in hand with the values it saw last and rebuilds or recolors the
 * buttons when they differ. The shooter owns the carried list, so every selection ends in a call
 * on it.
 */
#include "game/combat/ShowPlayerWeapons.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/ShooterController.h"
#include "game/combat/WeaponButton.h"

namespace TopDownShooter {

// Looks the shooter up lazily through the character and its PlayerController, and keeps what it
// finds. The result is null while any link is missing, so callers check it.
ShooterController* ShowPlayerWeapons::Shooter() {
    if (!PlayerShooterControllerComponent)
        if (auto* player = engine::FindObjectOfType<MovementCharacterController>())
            if (PlayerController* input = player->PlayerController.get())
                PlayerShooterControllerComponent = engine::Ref<ShooterController>(input->ShooterController.get());
    return PlayerShooterControllerComponent.get();
}

// No weapon changes while the match is paused, over, or the character is frozen.
bool ShowPlayerWeapons::PlayerHasControl() {
    ShooterController* shooter = Shooter();
    PlayerController* input = shooter ? shooter->PlayerController.get() : nullptr;
    auto* movement = input ? dynamic_cast<MovementCharacterController*>(input->MovCharController.get()) : nullptr;
    // A missing link between shooter and movement counts as having control; only a character with
    // CanControl off blocks the change.
    return !movement || movement->CanControl;
}

void ShowPlayerWeapons::Update() {
    int step = 0;
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel < 0.f) step = 1;  // wheel toward the player: the next slot
    if (wheel > 0.f) step = -1;
    // Later reads overwrite earlier ones, so a shoulder press beats the wheel, and one frame moves
    // at most one slot.
    for (int i = 0; i < engine::Input::gamepadCount(); ++i) {
        const engine::GamepadState& pad = engine::Input::GetGamepad(i);
        if (pad.GetButtonDown(engine::GamepadButton::RightShoulder)) step = 1;
        if (pad.GetButtonDown(engine::GamepadButton::LeftShoulder)) step = -1;
    }
    if (step != 0) SelectNext(step);
}

void ShowPlayerWeapons::SelectNext(int step) {
    ShooterController* shooter = Shooter();
    if (!shooter || shooter->WeaponsBullets.empty() || !PlayerHasControl()) return;
    shooter->SelectNextWeapon(step);
    RefreshColors();
}

void ShowPlayerWeapons::FixedUpdate() {
    ShooterController* shooter = Shooter();
    if (!shooter) return;
    int count = static_cast<int>(shooter->WeaponsBullets.size());
    // The remembered count starts at 0, so the first weapon carried causes the first rebuild.
    if (count != _lasWeaponCount) {
        Rebuild();
        _lasWeaponCount = count;
    }
    // The weapon in hand may change without this list (equipping, dropping).
    if (shooter->CurrentDbWeaponIndex != m_lastWeaponInHand) {
        m_lastWeaponInHand = shooter->CurrentDbWeaponIndex;
        RefreshColors();
    }
    // The player's shooter is authored with at least two pockets; a missing one shows nothing.
    if (auto* t = PlayerBullet1.get(); t && shooter->BulletType.size() > 0)
        t->text = std::to_string(shooter->BulletType[0].BulletInPocket);
    if (auto* t = PlayerBullet2.get(); t && shooter->BulletType.size() > 1)
        t->text = std::to_string(shooter->BulletType[1].BulletInPocket);
}

// Carried slot i fills button i, and buttons past the end of the list are hidden: with 2 weapons
// and 4 buttons, the first two show keys 1 and 2. The shooter is used unchecked, so call this only
// once Shooter() has returned one, as FixedUpdate does.
void ShowPlayerWeapons::Rebuild() {
    ShooterController* shooter = Shooter();
    const auto& carried = shooter->WeaponsBullets;
    for (size_t i = 0; i < CurrentWeaponsButtons.size(); ++i) {
        TopDownShooter::WeaponButton* button = CurrentWeaponsButtons[i].get();
        if (!button) continue;
        if (i < carried.size()) {
            button->SetButton(carried[i].WeaponName, carried[i].WeaponLoadIndex, static_cast<int>(i) + 1, this,
                              shooter);
            engine::SetActive(button->gameObject(), true);
        } else {
            engine::SetActive(button->gameObject(), false);
        }
    }
    RefreshColors();
}

void ShowPlayerWeapons::RefreshColors() {
    for (auto& ref : CurrentWeaponsButtons)
        if (TopDownShooter::WeaponButton* button = ref.get()) button->RefreshColor();
}

// Takes the weapon's index in the weapon data, which the button received from WeaponLoadIndex, not
// its slot number.
void ShowPlayerWeapons::EquipWeapon(int weaponToEquip) {
    if (!PlayerHasControl()) return;
    if (ShooterController* shooter = Shooter()) shooter->ChangeWeapons(weaponToEquip);
    RefreshColors();
}

}  // namespace TopDownShooter
