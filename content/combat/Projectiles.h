#pragma once

namespace content {

// The pooled shots the weapons fire, each a tracer with a body, a collider
// and its damage, that shows its impact on a hit and goes back by time:
// "bullet_small", "bullet_rifle", "bullet_shell" and "rocket" (which bursts
// as "impact_explosion"). Registers the hit effects it names first.
void RegisterProjectiles();

}  // namespace content
