#pragma once
#include <string>
#include <vector>

namespace content {

// The line under a store screen's heading: how many free points of the screen's kind wait and what
// the player can do with them. A free point is only spendable on a locked item whose level the
// player has reached, so when none is, the line names the level that opens the next one instead
// of sending the player looking for a card that cannot be unlocked. `levelName` says whose level
// that is ("weapon level": the one earned on objects; "skin level": on bots), since the account
// has a level of its own that opens nothing here.
std::string FreePointsHint(const std::string& levelName, int freePoints, int playerLevel,
                           const std::vector<int>& lockedItemLevels);

}  // namespace content
