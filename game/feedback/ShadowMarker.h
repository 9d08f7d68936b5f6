#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks an object as a shadow blob; no behaviour.
class ShadowMarker : public engine::Component {};

}  // namespace game
