#pragma once
#include "engine/core/Component.h"

namespace content {

// Sends a moving platform back the way it came every `halfPeriod` seconds by
// turning round every velocity of its MoveObject, so it shuttles on a track
// instead of drifting out of the arena.
class PlatformShuttle : public engine::Component {
public:
    float halfPeriod = 3.f;

    void Start() override;
    void TurnRound();
};

}  // namespace content
