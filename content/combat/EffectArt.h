#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Prefab;
class Texture2D;
}  // namespace engine

namespace TopDownShooter {
class MovementCharacterController;
class PlayerController;
}  // namespace TopDownShooter

namespace content {

// Generated effect art shared by the weapons, the characters and the arena.

// A 4 x 2 sprite sheet of a fireball: it flares over the first three frames and burns on in the rest.
engine::Texture2D* FireballSheet();
// A soft ring of dust that spreads along the floor and fades, then removes itself.
engine::Prefab* SoftPuffEffect(const std::string& name, const engine::Color& color, float spread);
// A fireball that flares from a sprite sheet with a flickering light, for the launcher's explosion.
void AddFireball(engine::GameObject& parent, float size);
// Flames under the jetpack's two nozzles (on the character's back) while it flies.
void AttachJetpackFlame(engine::GameObject& root, TopDownShooter::MovementCharacterController& movement,
                        TopDownShooter::PlayerController& input);

}  // namespace content
