#pragma once

namespace content {

// Puts the scene's main camera, looking at the player's start, on a rig that follows
// the player's character with a look-ahead and turns with E and Q around it.
void RigPlayerCamera();

}  // namespace content
