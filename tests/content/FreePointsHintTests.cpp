#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/FreePointsHint.h"

namespace {

struct HintCase {
    const char* what;
    const char* levelName;
    int freePoints;
    int level;
    std::vector<int> locked;
    std::string expected;
};

// A weapon-level 2 player with one free point and only level-3 and level-6 weapons still locked used
// to be told to tap a glowing card while no card could be unlocked; the level to reach is the
// screen's own kind, never the account's.
TEST(FreePointsHint, TellsWhatTheFreePointsCanOpen) {
    const HintCase cases[] = {
        {"no point", "weapon level", 0, 5, {3}, "No free points: each new weapon level brings one"},
        {"a card within reach", "weapon level", 2, 3, {3, 6}, "Free points: 2  - tap a pulsing card to unlock"},
        {"reach is the item's own level", "skin level", 1, 6, {9, 6}, "Free points: 1  - tap a pulsing card to unlock"},
        {"every locked item above the level",
         "weapon level",
         1,
         2,
         {6, 3, 19},
         "Free points: 1  - reach weapon level 3 (now 2) to unlock the next"},
        {"the skins' own level is named",
         "skin level",
         2,
         4,
         {6},
         "Free points: 2  - reach skin level 6 (now 4) to unlock the next"},
        {"nothing left to unlock", "weapon level", 3, 25, {}, "Free points: 3  - everything here is unlocked"},
    };
    for (const HintCase& c : cases)
        EXPECT_EQ(content::FreePointsHint(c.levelName, c.freePoints, c.level, c.locked), c.expected) << c.what;
}

}  // namespace
