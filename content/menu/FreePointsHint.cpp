/*
 * Tests the points first, then the locked levels, so the minimum is taken from a list with at
 * least one element.
 */
#include "content/menu/FreePointsHint.h"

#include <algorithm>

namespace content {

std::string FreePointsHint(int freePoints, int playerLevel, const std::vector<int>& lockedItemLevels) {
    if (freePoints <= 0) return "No free points: level up in the arena to unlock more";
    std::string points = "Free points: " + std::to_string(freePoints) + "  - ";
    if (lockedItemLevels.empty()) return points + "everything here is unlocked";
    int next = *std::min_element(lockedItemLevels.begin(), lockedItemLevels.end());
    // With locked levels {3, 7}, a level 3 player gets the tap hint and a level 2 player reads
    // "reach level 3".
    if (next <= playerLevel) return points + "tap a pulsing card to unlock";
    return points + "reach level " + std::to_string(next) + " to unlock the next";
}

}  // namespace content
