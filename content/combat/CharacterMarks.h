#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace TopDownShooter {
class HitPoint;
}

namespace content {

// What makes a character or a damageable thing readable from the top-down view.

// A world health bar over `root` at `height`, facing the camera, in the
// colour of its side; it becomes the HitPoint's UICanvas and CurrentHitPointImage.
void AttachHealthBar(engine::GameObject& root, TopDownShooter::HitPoint& health, const engine::Color& fill,
                     float height, float width = 1.4f);
// A ring on the floor around the feet, in the colour of the character's side.
void AttachFootRing(engine::GameObject& root, const engine::Color& color);
// The character's name over its head (bots).
void AttachNameTag(engine::GameObject& root, float height, const engine::Color& color);

// Team colours: the player's side and the bots' side. Props use neither.
inline const engine::Color kPlayerSideColor{0.25f, 0.75f, 1.f, 1.f};
inline const engine::Color kBotSideColor{1.f, 0.28f, 0.22f, 1.f};
// Damage numbers over what the player hits read bright against the floor; the player's own hurt stays red.
inline const engine::Color kDamageDealtColor{1.f, 0.9f, 0.3f, 1.f};

}  // namespace content
