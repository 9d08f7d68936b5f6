#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The jetpack's fuel at the bottom of the screen, shown while the jetpack
// burns (and a moment after) or takes fuel.
void BuildFuelGauge(engine::GameObject* canvas);

}  // namespace content
