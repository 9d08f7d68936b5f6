/*
 * Draws a bot's wait from the range's two bounds, anew on each call.
 */
#include "game/ai/Duration.h"

#include "engine/core/Random.h"

namespace game {

float Duration::GetRandomDuration() const { return engine::Random::Range(minDuration, maxDuration); }

}  // namespace game
