#pragma once

namespace game {

// A range of seconds to draw a bot's idle or action time from.
struct Duration {
    float minDuration = 1.f;
    float maxDuration = 1.f;

    // A random float in [minDuration, maxDuration].
    float GetRandomDuration() const;
};

}  // namespace game
