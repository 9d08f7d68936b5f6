#pragma once
#include <cstdint>

namespace game {

// The pocket a weapon reloads from. Every character carries one pocket of
// each kind; pockets and ammunition pick-ups name them by their bullet id.
enum class AmmunitionKind : int32_t {
    Light = 0,  // light rounds
    Heavy = 1,  // heavy ammunition: shells, rockets, fuel
};

// The bullet id of the pocket, pick-up and weapon record: light rounds 1, heavy ammunition 2.
constexpr int BulletIdOf(AmmunitionKind kind) { return static_cast<int>(kind) + 1; }

}  // namespace game
