#pragma once
#include <string>

#include "engine/core/NumberText.h"

namespace game {

// A number's default text form: the shortest text that reads back as the same
// value ("9", "9.5", "0.1"), as shown in the store and on the sliders.
inline std::string ToText(float value) { return engine::ShortestText(value); }
inline std::string ToText(double value) { return engine::ShortestText(value); }
inline std::string ToText(int value) { return std::to_string(value); }

}  // namespace game
