#pragma once
#include "content/arena/ArenaData.h"

namespace content {

// The arena's camera zones (in the city: the open square, the two side
// streets, the car park along the south wall, the warehouse yard), a virtual
// camera for each face a player may walk in through, the rails along
// streets, and the tall scenery that fades when it hides the character.
void BuildCameraZones(const ArenaData& arena);

}  // namespace content
