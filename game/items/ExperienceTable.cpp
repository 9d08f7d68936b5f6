/*
 * Finds levels by a linear scan, so the earliest range wins where two overlap.
 */
#include "game/items/ExperienceTable.h"

namespace game {

int ExperienceTable::GetLevel(float exp) const {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Contains(exp)) return static_cast<int>(i) + 1;
    // With ranges starting at 0, a negative exp also gets the last level.
    return static_cast<int>(Levels.size());
}

const ExperienceLevel* ExperienceTable::GetLevelData(float exp) const {
    for (const ExperienceLevel& level : Levels)
        if (level.Contains(exp)) return &level;
    return nullptr;
}

}  // namespace game
