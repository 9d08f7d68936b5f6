#pragma once

namespace content {

// Puts the scene's main camera on a rig placed by the camera brain, with the
// zone manager, the shakers, the occlusion fade, the killer follow after the
// player's death, the letterbox bars and a default follow camera behind the
// player (E and Q turn it).
void RigPlayerCamera();

}  // namespace content
