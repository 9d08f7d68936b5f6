#pragma once
#include "engine/core/Component.h"

namespace content {

// Creates the player's character at its own place before its first frame
// and announces it to the match, which points the camera at it and starts.
// The level-based player spawners take this place later.
class PlayerSpawner : public engine::Component {
public:
    void Start() override;
};

}  // namespace content
