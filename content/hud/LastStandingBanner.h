#pragma once

namespace engine {
class GameObject;
}

namespace content {

// When the last bot is down the match still runs to its timer; this banner
// says so and offers to end it now (its button, or Enter), the way the timer
// running out ends it: same events, same end screen, the score as it stands.
// Builds its own canvas above the touch controls, so a finger reaches it.
engine::GameObject* BuildLastStandingBanner();

}  // namespace content
