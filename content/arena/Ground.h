#pragma once
#include <cstdint>

namespace content {

// The layer of the arena's walkable ground, which the mouse aim looks for.
inline constexpr int kGroundLayer = 9;
// The ground layer's mask; names the layer "Ground" on first use.
uint32_t GroundLayerMask();

}  // namespace content
