#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips the drawing and the pointer hits of everything below to this rectangle.
class RectMask2D : public Component {};

}  // namespace engine::ui
