#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/FreePointsHint.h"

namespace {

struct HintCase {
    const char* what;
    int freePoints;
    int level;
    std::vector<int> locked;
    std::string expected;
};

// A weapon-level 2 player with one free point and only level-3 and level-6 weapons still locked used
// to be told to tap a glowing card while no card could be unlocked.
TEST(FreePointsHint, TellsWhatTheFreePointsCanOpen) {
    const HintCase cases[] = {
        {"no point", 0, 5, {3}, "No free points: level up in the arena to unlock more"},
        {"a card within reach", 2, 3, {3, 6}, "Free points: 2  - tap a pulsing card to unlock"},
        {"reach is the item's own level", 1, 6, {9, 6}, "Free points: 1  - tap a pulsing card to unlock"},
        {"every locked item above the level", 1, 2, {6, 3, 19}, "Free points: 1  - reach level 3 to unlock the next"},
        {"nothing left to unlock", 3, 25, {}, "Free points: 3  - everything here is unlocked"},
    };
    for (const HintCase& c : cases)
        EXPECT_EQ(content::FreePointsHint(c.freePoints, c.level, c.locked), c.expected) << c.what;
}

}  // namespace
