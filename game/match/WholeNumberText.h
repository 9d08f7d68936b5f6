#pragma once
#include <string>

namespace game {

// A score or bonus as players read it: the nearest whole number in plain
// digits, however large ("100000", never "1e+05").
std::string WholeNumberText(double value);

}  // namespace game
