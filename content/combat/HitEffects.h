#pragma once

namespace content {

// The bursts a hit leaves, each with its sound: "impact_spark" (a shot on
// anything), "impact_spark_loose" (a pick-up taken), "impact_explosion" (the
// launcher's blast, a fireball over the sparks) and "death_burst".
void RegisterHitEffects();
// The pieces a destructible throws when it breaks: "debris_wood", "debris_metal".
void RegisterDebris();

}  // namespace content
