#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace TopDownShooter {

// Writes a floating number's text and colour into the world-space label on `label`.
void SetPopUpText(engine::GameObject& label, const std::string& text, const engine::Color& color);

}  // namespace TopDownShooter
