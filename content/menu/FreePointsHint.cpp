/*
 * Picks the line by the first case that holds: no points, nothing locked, something unlockable
 * now, or a level still to reach.
 */
#include "content/menu/FreePointsHint.h"

#include <algorithm>

namespace content {

std::string FreePointsHint(const std::string& levelName, int freePoints, int playerLevel,
                           const std::vector<int>& lockedItemLevels) {
    if (freePoints <= 0) return "No free points: each new " + levelName + " brings one";
    std::string points = "Free points: " + std::to_string(freePoints) + "  - ";
    if (lockedItemLevels.empty()) return points + "everything here is unlocked";
    // The list cannot be empty here, so the iterator may be dereferenced. Levels 5 and 3 give 3.
    int next = *std::min_element(lockedItemLevels.begin(), lockedItemLevels.end());
    if (next <= playerLevel) return points + "tap a pulsing card to unlock";
    return points + "reach " + levelName + " " + std::to_string(next) + " (now " + std::to_string(playerLevel) +
           ") to unlock the next";
}

}  // namespace content
