#pragma once

namespace content {

// The arena's movement pieces: the floor on the ground layer for the mouse
// aim, skill shrines and a skill drain, fuel cans, inversion and sprint
// pick-ups, a jump pad, a teleporter pair, a mud patch and two moving
// platforms.
void BuildSkillZones();

}  // namespace content
