#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Registers every combat template, icon and sound in the asset registry
// under the names the item database uses (projectiles, hit effects, pop-ups,
// debris, muzzles, pick-ups, weapon models and drops, destructibles). Idempotent.
void RegisterCombatAssets();

// The scene's pool, listing every pooled kind above.
engine::GameObject* BuildCombatPool();

}  // namespace content
