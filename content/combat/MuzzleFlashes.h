#pragma once

namespace content {

// The flashes at the barrel's end, three sizes: "muzzle_small", "muzzle_rifle", "muzzle_big".
void RegisterMuzzleFlashes();

}  // namespace content
