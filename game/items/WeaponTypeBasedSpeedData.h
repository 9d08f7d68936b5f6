#pragma once
#include "game/items/WeaponAnimationIndex.h"

namespace game {

// Running speed of a character carrying a weapon of this kind.
struct WeaponTypeBasedSpeedData {
    float Speed = 0.f;
    WeaponAnimationIndex weaponAnimation = WeaponAnimationIndex::Akimbo;
};

}  // namespace game
