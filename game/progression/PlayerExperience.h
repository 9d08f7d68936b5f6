#pragma once
#include "game/core/ExperienceType.h"

namespace game {

// Experience (or stat points) of one kind in the profile.
struct PlayerExperience {
    ExperienceType type = ExperienceType::None;
    int count = 0;
    bool operator==(const PlayerExperience&) const = default;
};

}  // namespace game
