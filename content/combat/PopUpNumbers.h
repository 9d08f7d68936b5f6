#pragma once

namespace content {

// The numbers over what was hit: "popup_damage" for a hit, the larger
// "popup_kill" for a kill. Pooled, facing the camera, drifting up; hits that
// come fast on one spot add up in one number.
void RegisterPopUpNumbers();

}  // namespace content
