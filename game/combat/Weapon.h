#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Sprite;
class AudioClip;
}  // namespace engine

namespace TopDownShooter {

// One weapon definition. Everywhere else a weapon is its index in the
// character's FireWeaponData list.
struct Weapon {
    enum class WeaponType : int32_t { Hands = 0, Rifle = 1 };

    std::string WeaponName = "Empty weapon";
    WeaponType WeaponClass = WeaponType::Hands;
    int MovementAnimationIndex = 0;
    engine::Ref<engine::Prefab> WeaponTemplate;
    engine::Sprite* WeaponImage = nullptr;
    engine::Ref<engine::Prefab> MuzzleEffect;
    int WeaponMagazine = 0;
    float ReloadTime = 0.f;
    float FireRate = 0.f;
    int BulletId = 0;
    engine::Ref<engine::Prefab> Bullet;
    int Damage = 0;
    float ExplosionRadius = 0.f;
    float BulletSpeed = 0.f;
    engine::Ref<engine::Prefab> WeaponDrop;
    engine::AudioClip* ShootSound = nullptr;
};

// A carried weapon: its name, weapon index and rounds in the magazine.
struct WeaponsBullets {
    std::string WeaponName;
    int WeaponLoadIndex = 0;
    int WeaponCurrentBullets = 0;
    WeaponsBullets() = default;
    WeaponsBullets(std::string name, int loadIndex, int bullets)
        : WeaponName(std::move(name)), WeaponLoadIndex(loadIndex), WeaponCurrentBullets(bullets) {}
};

// A pocket of spare ammunition of one kind.
struct TypeOfBullet {
    std::string BulletName;
    int BulletId = 0;
    int BulletInPocket = 0;
};

}  // namespace TopDownShooter
