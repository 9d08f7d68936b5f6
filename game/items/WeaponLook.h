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
    std::array<float, 3> Color{0.3f, 0.3f, 0.3f};  // red, green, blue of the model and its icon, 0 to 1
    float BarrelLength = 0.45f;
    float BarrelThickness = 0.1f;
    int Barrels = 1;  // 2: a second gun beside the first (dual pistols)
    WeaponDischarge Discharge = WeaponDischarge::Shells;
    bool ShowsLoadedRound = false;  // the next round sits visibly on the weapon and is reloaded with a sound
};

}  // namespace game
