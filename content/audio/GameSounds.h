#pragma once
#include <string>

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine
namespace TopDownShooter {
class HitPoint;
}

namespace content {

// Registers every generated sound, and the weapons' shot sounds under the
// names the item database gives them (one sound per kind of gun). Idempotent.
void RegisterGameSounds();

engine::AudioClip* Sound(const std::string& name);
// A UI click (buttons, switches).
void PlayClick();

// Gives an effect template the sound that goes with it (explosions, impact
// sparks, jump and dash puffs, pick-up flashes): it plays each time the
// effect appears. Effects without a sound of their own are left alone.
void AttachEffectSound(engine::GameObject& effect, const std::string& templateName);

// What a character's body tells the player: the thwack of a hit, vibration
// on hits and death; for the player also the jetpack's thrust.
void AddCharacterFeedback(engine::GameObject& root, TopDownShooter::HitPoint& health, bool isBot);

// The match's announcements, on their own object: the start and end signals
// and the heartbeat while the player's health is low. The game's ears go on
// `listener` (the main camera, so sounds pan to the side they are seen on)
// unless it has them already.
void BuildMatchSounds(engine::GameObject* listener);

// The menu's music, looping on its own object ("MenuMusic") through the main
// mixer's "Music" group, so the sound switch and the master volume govern it.
// It lives with the menu scene: it stops when a match loads and starts again
// with the menu.
void BuildMenuMusic();

}  // namespace content
