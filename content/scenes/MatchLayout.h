#pragma once

namespace content {

// What makes the arena a match: the player's entry points (from account
// levels 0, 3 and 8, spread over the arena), the bots that enter at every
// match start, buildings and cover that the navigation mesh has to route
// around, a parked-car line, and pick-ups that come back after they are taken.
void BuildMatchLayout();

// How many bots enter when the command line does not say: the arena's own number.
inline constexpr int kArenaBots = 8;

}  // namespace content
