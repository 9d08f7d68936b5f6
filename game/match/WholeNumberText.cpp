/*
 * Writes a score as whole-number text; infinities give plus or minus 999999999 and NaN gives 0
 * instead of being rounded.
 */
#include "game/match/WholeNumberText.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace game {

std::string WholeNumberText(double value) {
    if (!std::isfinite(value)) return value > 0 ? "999999999" : (value < 0 ? "-999999999" : "0");
    double whole = std::round(value);
    if (whole == 0.0) whole = 0.0;  // no "-0"
    return engine::WholeText(whole);
}

}  // namespace game
