#pragma once
#include <cstdint>

namespace game {

// The kind of weapon as the character's animation set sees it; it also picks
// the running speed.
enum class WeaponAnimationIndex : int32_t {
    Akimbo = 0,
    Handgun = 1,
    Infantry = 2,
    Heavy = 3,
    Machinegun = 4,
    RocketLauncher = 5,
};

}  // namespace game
