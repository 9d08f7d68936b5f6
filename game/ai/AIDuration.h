#pragma once
#include "game/ai/BattleType.h"
#include "game/ai/Duration.h"

namespace game {

// One entry of a bot's timing table: the range that applies to a battle type.
struct AIDuration {
    BattleType battleType = BattleType::None;
    Duration duration;
};

}  // namespace game
