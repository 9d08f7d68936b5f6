/*
 * Scoped enums have no bitwise operators of their own, so these go through uint32_t to join and
 * test touch bits.
 */
#pragma once
#include <cstdint>

namespace engine {

// What a CharacterController::Move touched.
enum class CollisionFlags : uint32_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when the two share a bit: Sides | Below is 5, which has Below (4) but not Above (2).
inline constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

}  // namespace engine
