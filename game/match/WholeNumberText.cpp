/*
 * Rounds a double to whole digits, with fixed texts for infinities and NaN.
 */
#include "game/match/WholeNumberText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string WholeNumberText(double value) {
    if (!std::isfinite(value)) return value > 0 ? "999999999" : (value < 0 ? "-999999999" : "0");
    double whole = std::round(value);
    if (whole == 0.0) whole = 0.0;  // no "-0"
    // The largest double has 309 digits, so any value fits.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), whole, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace game
