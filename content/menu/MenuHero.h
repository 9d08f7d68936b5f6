#pragma once

namespace content {

// The menu's character on its platform: the capsule body dressed in the
// profile's skin parts and holding the equipped weapon, turning slowly so
// both show. It follows the store's equips like the arena's character.
void BuildMenuHero();

}  // namespace content
