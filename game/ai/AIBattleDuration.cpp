/*
 * Draws a random duration for a bot's idle or action phase. Both getters pass their own table and
 * warning flag to Draw, which narrows the table to one battle type before picking.
 */
#include "game/ai/AIBattleDuration.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

float AIBattleDuration::Draw(const std::vector<AIDuration>& entries, BattleType battleType, const char* tableName,
                             bool& warned) {
    std::vector<const AIDuration*> selection;
    for (const AIDuration& entry : entries)
        if (entry.battleType == battleType) selection.push_back(&entry);
    if (selection.empty()) {
        // The flag belongs to the table, not the battle type: after one warning about idle times,
        // a gap for another type stays silent.
        if (!warned) {
            engine::Log::Warning("bot has no {} duration for battle type {}; using {} s", tableName,
                                 static_cast<int>(battleType), kFallbackDuration);
            warned = true;
        }
        return kFallbackDuration;
    }
    // The early return above guarantees at least one entry here, so the index is valid.
    const AIDuration* pick = selection[engine::Random::Range(0, static_cast<int>(selection.size()))];
    return pick->duration.GetRandomDuration();
}

float AIBattleDuration::GetRandomIdleDuration(BattleType battleType) const {
    return Draw(idleDurations, battleType, "idle", m_idleWarned);
}

float AIBattleDuration::GetRandomActionDuration(BattleType battleType) const {
    return Draw(actionDurations, battleType, "action", m_actionWarned);
}

}  // namespace game
