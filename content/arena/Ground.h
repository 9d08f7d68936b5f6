#pragma once
#include <cstdint>

#include "game/core/Layers.h"

namespace content {

// The layer of the arena's walkable ground, which the mouse aim looks for.
inline constexpr int kGroundLayer = game::Layers::Ground;
// The ground layer's mask; names the layer "Ground" on first use.
uint32_t GroundLayerMask();

}  // namespace content
