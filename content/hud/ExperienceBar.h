#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/core/ExperienceType.h"

namespace engine {
class GameObject;
}
namespace game {
class ExperienceSlider;
}

namespace content {

// A labelled experience bar: caption, level badge, track with fill and the
// "experience/end of level" text, driven by an ExperienceSlider. The object
// is named `name` (the menu's stored last value is keyed by it). Laid out by
// the caller through the returned slider's object.
game::ExperienceSlider* MakeExperienceBar(engine::GameObject* parent, const std::string& name,
                                          const std::string& caption, game::ExperienceType type, bool isMenu,
                                          const engine::Color& fillColor);

}  // namespace content
