#pragma once

namespace content {

// The arena's camera zones (the open square, the two side streets, the car
// park along the south wall, the warehouse yard), a virtual camera for each
// face a player may walk in through, the rail along the west street, and the
// tall scenery that fades when it hides the character.
void BuildCameraZones();

}  // namespace content
