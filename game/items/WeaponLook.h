#pragma once
#include <array>
#include <cstdint>

namespace game {

// What comes out of the weapon besides the projectile.
enum class WeaponDischarge : int32_t {
    Shells = 0,  // spent cases fly out at the side
    Flame = 1,   // a burning jet that damages what it touches, with its own light and sound
};

// How a weapon's generated model looks and what moves on it. The defaults
// are a plain grey handgun.
struct WeaponLook {
    std::array<float, 3> color{0.3f, 0.3f, 0.3f};  // red, green, blue of the model and its icon, 0 to 1
    float barrelLength = 0.45f;
    float barrelThickness = 0.1f;
    int barrels = 1;  // 2: a second gun beside the first (dual pistols)
    WeaponDischarge discharge = WeaponDischarge::Shells;
    bool showsLoadedRound = false;  // the next round sits visibly on the weapon and is reloaded with a sound
};

}  // namespace game
