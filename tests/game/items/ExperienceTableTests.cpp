#include <gtest/gtest.h>

#include "game/items/ExperienceTable.h"

using namespace game;

namespace {

TEST(ExperienceTable, LevelRule) {
    ExperienceTable table{ExperienceType::Bot, 1000, {{0, 100}, {100, 250}, {250, 1000}}};
    struct Case {
        float exp;
        int level;
        float from;  // range GetLevelData gives, -1 for none
    } cases[] = {
        {0, 1, 0},     {99, 1, 0},    {99.5f, 1, 0}, {100, 2, 100},
        {249, 2, 100}, {250, 3, 250}, {999, 3, 250}, {1000, 3, -1},  // at or past the end: the last level, no range
        {-5, 3, -1},                                                 // before the first range: the last level too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetLevel(c.exp), c.level) << "exp " << c.exp;
        const ExperienceLevel* range = table.GetLevelData(c.exp);
        if (c.from < 0) EXPECT_EQ(range, nullptr) << "exp " << c.exp;
        else {
            ASSERT_NE(range, nullptr) << "exp " << c.exp;
            EXPECT_EQ(range->From, c.from) << "exp " << c.exp;
        }
    }
    ExperienceTable empty;
    EXPECT_EQ(empty.GetLevel(10), 0);
    EXPECT_EQ(empty.GetLevelData(0), nullptr);
    EXPECT_EQ(empty.Max, 1000);
}

}  // namespace
