#pragma once
#include <cstddef>
#include <vector>

#include "game/core/ExperienceType.h"
#include "game/items/ExperienceLevel.h"

namespace game {

// Turns an experience count of one kind into a level. Level 1 is the first
// range, level 2 the second... Experience of the kind is capped at Max - 1.
struct ExperienceTable {
    ExperienceType Type = ExperienceType::None;
    int Max = 1000;
    std::vector<ExperienceLevel> Levels;

    // 1-based position of the first range holding exp; a value outside every
    // range reports the last level (0 for an empty table).
    int GetLevel(float exp) const;
    // The first range holding exp, or nullptr.
    const ExperienceLevel* GetLevelData(float exp) const;
};

}  // namespace game
