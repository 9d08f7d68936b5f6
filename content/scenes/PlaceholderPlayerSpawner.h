#pragma once
#include "engine/core/Component.h"

namespace content {

// Stand-in for the player's character until the real character (movement,
// input, shooter) and the level-based player spawners take over: before its
// first frame it creates a simple "Player" object at its own position and
// announces it to the match.
class PlaceholderPlayerSpawner : public engine::Component {
public:
    void Start() override;
};

}  // namespace content
