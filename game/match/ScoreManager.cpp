/*
 * Adds up experience per kind and participant from bus events and ranks the participants on
 * request. OnStartGame empties the table and seeds it through OnGetExp with counts of 0, so those
 * who never score are listed too. Each kind keeps its totals in a vector for order and an index
 * from id to position for lookup; the two must change together.
 */
#include "game/match/ScoreManager.h"

#include <algorithm>

#include "engine/core/SceneQueries.h"
#include "game/ai/AICharacter.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void ScoreManager::Awake() {
    EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, this, &ScoreManager::OnGetExp);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &ScoreManager::OnStartGame);
}

void ScoreManager::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::GET_EXP_EVENT, this, &ScoreManager::OnGetExp);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &ScoreManager::OnStartGame);
}

// The reference points into m_scoreTable, so adding another kind or clearing the table can
// invalidate it. Use it before the next call.
ScoreManager::KindTotals& ScoreManager::Kind(ExperienceType type) {
    for (KindTotals& k : m_scoreTable)
        if (k.type == type) return k;
    m_scoreTable.push_back(KindTotals{type, {}, {}});
    return m_scoreTable.back();
}

const ScoreManager::KindTotals* ScoreManager::FindKind(ExperienceType type) const {
    for (const KindTotals& k : m_scoreTable)
        if (k.type == type) return &k;
    return nullptr;
}

void ScoreManager::OnGetExp(ExperienceType type, int count, std::string playerId) {
    KindTotals& kind = Kind(type);
    auto it = kind.index.find(playerId);
    if (it == kind.index.end()) {
        // The new entry's position is the size before the append: with two totals present, the id
        // is indexed at 2 and then stored there. Reversing the two steps would index one past it.
        it = kind.index.emplace(playerId, kind.totals.size()).first;
        kind.totals.emplace_back(playerId, 0);
    }
    kind.totals[it->second].second += count;
}

void ScoreManager::OnStartGame() {
    m_scoreTable.clear();
    // The player is seeded before the bots and so comes ahead of them in a tie.
    if (DatabaseManager* db = DatabaseManager::Find(m_databaseManager)) {
        const std::string player = db->Username().Value();
        OnGetExp(ExperienceType::Bot, 0, player);
        OnGetExp(ExperienceType::Object, 0, player);
    }
    // Every bot carries an AICharacter; its id is the one its shooter credits.
    for (AICharacter* bot : engine::FindObjectsOfType<AICharacter>()) {
        if (!bot->isActiveAndEnabled()) continue;
        auto* controller = bot->GetComponent<TopDownShooter::PlayerController>();
        // Falls back to the object's name when there is no controller or its id is empty.
        const std::string id = controller && !controller->ID().empty() ? controller->ID() : bot->Name();
        OnGetExp(ExperienceType::Bot, 0, id);
        OnGetExp(ExperienceType::Object, 0, id);
    }
}

// Merges the kinds into one row per id. Kinds other than Object and Bot add no bonus, yet an id
// found only there is still listed with 0. Object 50 and Bot 30 score 110, ahead of Object 100 and
// Bot 0.
std::vector<RankingData> ScoreManager::CreateRankingList() const {
    std::vector<RankingData> list;
    std::unordered_map<std::string, size_t> byName;
    for (const KindTotals& kind : m_scoreTable) {
        for (const auto& [id, total] : kind.totals) {
            auto it = byName.find(id);
            if (it == byName.end()) {
                it = byName.emplace(id, list.size()).first;
                list.push_back(RankingData{id, 0.f, 0.f});
            }
            RankingData& row = list[it->second];
            if (kind.type == ExperienceType::Object) row.objectBonus = static_cast<float>(total);
            else if (kind.type == ExperienceType::Bot) row.botBonus = static_cast<float>(total);
        }
    }
    // The sort must be stable, or equal scores could change places between calls.
    std::stable_sort(list.begin(), list.end(),
                     [](const RankingData& a, const RankingData& b) { return a.score() > b.score(); });
    return list;
}

int ScoreManager::Total(ExperienceType type, const std::string& playerId) const {
    const KindTotals* kind = FindKind(type);
    if (!kind) return 0;
    auto it = kind->index.find(playerId);
    return it == kind->index.end() ? 0 : kind->totals[it->second].second;
}

std::vector<ExperienceType> ScoreManager::Kinds() const {
    std::vector<ExperienceType> out;
    for (const KindTotals& k : m_scoreTable) out.push_back(k.type);
    return out;
}

std::vector<std::string> ScoreManager::Ids(ExperienceType type) const {
    std::vector<std::string> out;
    if (const KindTotals* kind = FindKind(type))
        for (const auto& [id, total] : kind->totals) out.push_back(id);
    return out;
}

}  // namespace game
