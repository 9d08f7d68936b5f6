/*
 * Swings a platform evenly about its starting point by negating its velocities on a repeating
 * timer.
 */
#include "content/arena/PlatformShuttle.h"

#include "engine/core/SceneQueries.h"
#include "game/character/MoveObject.h"

namespace content {

void PlatformShuttle::Start() {
    // The first leg lasts half as long as the later ones because it starts in the middle of the
    // track. A halfPeriod of zero or less sets no timer, so the platform never turns.
    if (halfPeriod > 0.f) InvokeRepeating("TurnRound", halfPeriod, 2.f * halfPeriod, [this] { TurnRound(); });
}

void PlatformShuttle::TurnRound() {
    if (auto* mover = GetComponent<TopDownShooter::MoveObject>())
        for (engine::Vector3& v : mover->MovementDirection) v = -v;
}

}  // namespace content
