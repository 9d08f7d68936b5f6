#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/character/IShooter.h"
#include "game/combat/Weapon.h"
#include "game/core/DataValue.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Sprite;
}  // namespace engine

namespace game {
class PoolManager;
}

namespace TopDownShooter {

class FireWeaponData;
class FlameThrower;
class ShellSpawner;
class Muzzle;
class PlayerController;

// The weapons a character carries and its firing cycle: the held fire input
// starts the shot animation, the animation's "SHOOT" releases the shot on the
// next frame, and the weapon's fire rate cools down from there. Also reloads
// from the pockets, switches, drops and picks up weapons, and publishes the
// rounds and icon of the weapon in hand for the HUD.
class ShooterController : public engine::Component, public IShooter {
public:
    int StartWeaponIndex = 0;
    std::vector<TopDownShooter::WeaponsBullets> WeaponsBullets;  // carried weapons, in slot order
    std::vector<TypeOfBullet> BulletType;                        // ammunition pockets
    int MaxPlayerWeapons = 2;
    int CurrentDbWeaponIndex = -1;
    int CurrentBulletsId = -1;
    Weapon::WeaponType CurrentWeaponClass = Weapon::WeaponType::Hands;
    engine::Ref<engine::Transform> BulletPoint;
    engine::Ref<engine::Transform> WeaponPosition;
    // Where `WeaponPosition` was authored, under its parent: the shots are
    // aimed from the model as it sits there, wherever the picture shows the
    // weapon (a posed hand moves it in the window, never headless).
    engine::Vector3 weaponRestPosition{0};
    engine::Quaternion weaponRestRotation{1, 0, 0, 0};
    engine::Ref<FireWeaponData> WeaponData;
    engine::Ref<TopDownShooter::PlayerController> PlayerController;
    engine::Ref<engine::AudioSource> m_audioSource;
    // Played when the trigger finds the magazine empty; the registry's "EmptyClick" when left unset.
    engine::AudioClip* emptyClickSound = nullptr;

    [[maybe_unused]] static constexpr game::DataAnnotation kBulletsAnnotation{"Player/Weapon/Bullets",
                                                                              "PLAYER_WEAPON_BULLETS"};
    [[maybe_unused]] static constexpr game::DataAnnotation kIconAnnotation{"Player/Weapon/Icon", "PLAYER_WEAPON_ICON"};
    game::DataValue<int> m_playerWeaponBullets{"PLAYER_WEAPON_BULLETS"};
    game::DataValue<engine::Sprite*> m_playerWeaponIcon{"PLAYER_WEAPON_ICON"};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StarterWeapon(int weaponId);
    void Shoot();
    void AddNewWeapon(int weaponIndex);
    bool AddWeaponWhitBullets(int weaponIndex, int bulletAmount);
    void ChangeWeapons(int weaponIndex);
    void ReloadWeapon() override;
    void DropWeapon();
    // What G and the drop button do: drop the weapon in hand and take the next
    // carried one. With a single weapon (or hands) nothing is dropped and the
    // player is told so; false then.
    bool DropWeaponAndTakeNext() override;
    // The next (step 1) or previous (step -1) carried weapon, in slot order, wrapping.
    void SelectNextWeapon(int step);
    bool AddBullet(int bulletId, int bulletAmount);
    void RemoveBulletsFromPocket(int bulletId, int bulletAmount);
    bool PlayerIsReloading() const { return _reloading; }
    void ShootOnNextFrame() { m_shootOnNextFrame = true; }

    // State of the firing cycle (tests, HUD).
    bool isShooting() const { return _isShooting; }
    TopDownShooter::WeaponsBullets* EntryInHand();
    // Magazine count and capacity of the weapon in hand, and the spare rounds of its pocket (0 with hands).
    int RoundsInHand();
    int MagazineCapacityInHand() const;
    int SpareRoundsInHand() const { return CurrentBulletsForThisWeapon(CurrentDbWeaponIndex); }
    int emptyClicks() const { return m_emptyClicks; }
    bool HoldsWeapon() const override { return CurrentWeaponClass != Weapon::WeaponType::Hands; }
    std::optional<int> MovementAnimationInHand() const override;

private:
    // Name of the weapon in hand and the spare rounds of its pocket, beside the magazine on the HUD.
    game::DataValue<std::string> m_playerWeaponName{"PLAYER_WEAPON_NAME"};
    game::DataValue<int> m_playerWeaponPocket{"PLAYER_WEAPON_POCKET"};
    int CurrentBulletsForThisWeapon(int weaponIndex) const;
    int GetWeaponMaxBulletCapacity(int weaponIndex) const;
    int BulletNeededToReload();
    void SwitchAnimation(Weapon::WeaponType weaponType);
    void SetAimAnimation(bool active);
    void ShotAnimation();
    engine::Routine Reloading(float reloadTime, int bulletsInPocket);
    bool MagazineEmpty();
    void OnEmptyTrigger();
    void DropEntryInHand(int nextWeaponIndex);
    void PublishPocket();
    void Tell(const std::string& message);
    Weapon* WeaponAt(int index) const;
    TopDownShooter::WeaponsBullets* EntryNamed(const std::string& name);
    engine::Animator* animator() const;

    float _tempFireRate = 0.f;
    bool _isShooting = false;
    engine::Ref<engine::GameObject> _currentWeapon;
    bool _reloading = false;
    engine::Ref<FlameThrower> m_flameThrower;
    bool m_shootOnNextFrame = false;
    engine::Ref<Muzzle> m_muzzle;
    engine::Ref<ShellSpawner> m_shellSpawner;  // shells fly from the model on each projectile shot
    engine::Ref<game::PoolManager> m_poolManager;
    bool m_isBot = false;  // a bot's shooter tells the HUD nothing
    int m_emptyClicks = 0;
};

}  // namespace TopDownShooter
