#pragma once
#include "content/arena/ArenaData.h"

namespace content {

// The arena's movement pieces: the floor on the ground layer for the mouse
// aim, glider shrines, skill drains and fountains, mud, fuel cans, inversion
// and sprint pick-ups, jump pads, teleporters and moving platforms.
void BuildSkillZones(const ArenaData& arena);

}  // namespace content
