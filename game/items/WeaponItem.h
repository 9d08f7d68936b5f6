#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/items/AmmunitionKind.h"
#include "game/items/ContentAssets.h"
#include "game/items/DatabaseItem.h"
#include "game/items/IEquipable.h"
#include "game/items/WeaponAnimationIndex.h"
#include "game/items/WeaponLook.h"

namespace game {

// One weapon as the store and the profile see it. Only Index reaches the
// shooter while the game runs (it selects the slot in the shooter's weapon
// list); the combat figures are kept in step with that list by Apply/Reverse.
// Magazine, reload time and ammunition kind complete the shooter's record, and
// `look` shapes the generated weapon model.
// Sprites, templates and clips are asset names, resolved by the Get... calls.
class WeaponItem : public DatabaseItem, public IEquipable {
public:
    WeaponItem(std::string id, std::string name, ItemType* type, ItemClass itemClass = ItemClass::Super, int level = 0);
    ~WeaponItem() override;

    const std::string& ID() const override { return DatabaseItem::ID(); }
    int Level() const override { return DatabaseItem::Level(); }
    const char* KindName() const override { return "weapon"; }

    // The weapon itself / the database's weapon category, each in a new array.
    std::vector<DatabaseItem*> GetItems() const override;
    std::vector<ItemCategory*> GetCategories() const override;
    const std::string& GetName() const override { return Name(); }
    engine::Sprite* GetIcon() const override { return ContentAssets::FindSprite(Icon); }
    // "+" UIDamage and "+" UIFireSpeed ("+9", "+5" with the defaults).
    const std::vector<std::string>& GetShowableData() const override;
    // UIDamageSlider, UIFireSpeedSlider.
    const std::vector<float>& GetShowableSliderData() const override;

    engine::Prefab* GetWeaponTemplate() const { return ContentAssets::FindTemplate(WeaponTemplate); }

    // Authoring: copies this record into the weapon record at Index of the
    // shooter's list (`data.Weapons`); false when Index is outside it.
    template <class FireWeaponData>
    bool Apply(FireWeaponData& data) const;
    // Authoring: copies the weapon record at Index back into this record.
    template <class FireWeaponData>
    bool Reverse(const FireWeaponData& data);

    int Index = 0;
    // Highest slot a weapon may name (the content validator refuses more; the
    // shooter's list is sized by the highest index).
    static constexpr int kMaxIndex = 63;
    std::string Icon;            // sprite
    std::string WeaponTemplate;  // template object: the weapon model
    int Damage = 0;
    float ExplosionRadius = 0.f;
    float FireRate = 0.f;
    float BulletSpeed = 0.f;
    std::string Muzzle;      // template object: muzzle effect
    std::string Bullet;      // template object: projectile
    std::string ShootSound;  // audio clip
    float UIDamage = 9.f;
    float UIDamageSlider = 0.f;
    float UIFireSpeed = 5.f;
    float UIFireSpeedSlider = 0.f;
    WeaponAnimationIndex AnimationInex = WeaponAnimationIndex::Akimbo;
    // The rest of the shooter's weapon record, which the store never shows.
    int magazine = 0;        // rounds per magazine
    float ReloadTime = 0.f;  // seconds
    AmmunitionKind ammunition = AmmunitionKind::Light;
    WeaponLook look;

private:
    // An asset field of the shooter's record may hold the asset or its name.
    template <class Field, class Finder>
    static void AssignAsset(Field& field, const std::string& name, Finder find) {
        if constexpr (std::is_assignable_v<Field&, const std::string&>) field = name;
        else field = find(name);
    }
    template <class Field>
    static std::string AssetName(const Field& field) {
        if constexpr (std::is_convertible_v<const Field&, std::string>) return field;
        else if constexpr (std::is_pointer_v<Field>) return field ? field->name() : std::string();
        else return field.get() ? field.get()->name() : std::string();
    }

    mutable std::optional<std::vector<std::string>> m_showableData;
    mutable std::optional<std::vector<float>> m_showableSliderData;
};

template <class FireWeaponData>
bool WeaponItem::Apply(FireWeaponData& data) const {
    if (Index < 0 || static_cast<size_t>(Index) >= data.Weapons.size()) return false;
    auto& weapon = data.Weapons[static_cast<size_t>(Index)];
    using Weapon = std::remove_cvref_t<decltype(weapon)>;
    weapon.WeaponName = Name();
    weapon.MovementAnimationIndex = static_cast<decltype(weapon.MovementAnimationIndex)>(AnimationInex);
    AssignAsset(weapon.WeaponTemplate, WeaponTemplate, &ContentAssets::FindTemplate);
    AssignAsset(weapon.WeaponImage, Icon, &ContentAssets::FindSprite);
    AssignAsset(weapon.Bullet, Bullet, &ContentAssets::FindTemplate);
    weapon.BulletSpeed = BulletSpeed;
    weapon.FireRate = FireRate;
    weapon.Damage = Damage;
    weapon.WeaponClass = Weapon::WeaponType::Rifle;
    AssignAsset(weapon.MuzzleEffect, Muzzle, &ContentAssets::FindTemplate);
    AssignAsset(weapon.ShootSound, ShootSound, &ContentAssets::FindClip);
    weapon.ExplosionRadius = ExplosionRadius;
    return true;
}

template <class FireWeaponData>
bool WeaponItem::Reverse(const FireWeaponData& data) {
    if (Index < 0 || static_cast<size_t>(Index) >= data.Weapons.size()) return false;
    const auto& weapon = data.Weapons[static_cast<size_t>(Index)];
    SetName(weapon.WeaponName);
    AnimationInex = static_cast<WeaponAnimationIndex>(weapon.MovementAnimationIndex);
    WeaponTemplate = AssetName(weapon.WeaponTemplate);
    Icon = AssetName(weapon.WeaponImage);
    Bullet = AssetName(weapon.Bullet);
    BulletSpeed = weapon.BulletSpeed;
    FireRate = weapon.FireRate;
    Damage = weapon.Damage;
    Muzzle = AssetName(weapon.MuzzleEffect);
    ShootSound = AssetName(weapon.ShootSound);
    ExplosionRadius = weapon.ExplosionRadius;
    return true;
}

}  // namespace game
