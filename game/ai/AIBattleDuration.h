#pragma once
#include <vector>

#include "game/ai/AIDuration.h"

namespace game {

// A bot's authored idle and action times per battle type.
struct AIBattleDuration {
    // Used when a table has no entry for the asked battle type: the bot keeps
    // stepping at a calm pace instead of stalling or flipping every frame.
    static constexpr float kFallbackDuration = 1.f;

    std::vector<AIDuration> idleDurations;
    std::vector<AIDuration> actionDurations;

    float GetRandomIdleDuration(BattleType battleType) const;
    float GetRandomActionDuration(BattleType battleType) const;

    // Uniform pick among the entries of that battle type, then a draw in its
    // range; kFallbackDuration (with one warning per table) when there is none.
    static float Draw(const std::vector<AIDuration>& entries, BattleType battleType, const char* tableName,
                      bool& warned);

private:
    mutable bool m_idleWarned = false;
    mutable bool m_actionWarned = false;
};

}  // namespace game
