#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ExperienceType.h"
#include "game/match/RankingData.h"

namespace game {

class DatabaseManager;

// The per-match experience table: for every kind, the total of every
// participant, both walked in the order they were first seen. Cleared at each
// match start with the player and the bots present listed at 0; read at the
// end to rank everyone.
class ScoreManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // "START_GAME_EVENT": clears the table, then lists the player and the bots
    // in the scene (every active AICharacter, in scene order) with 0 Bot, then 0 Object.
    void OnStartGame();
    // "GET_EXP_EVENT": adds to the participant's total of that kind (every kind is kept).
    void OnGetExp(ExperienceType type, int count, std::string playerId);
    // Everyone in the table, ranked by Object + 2 x Bot, highest first; equal
    // scores keep the order of the table.
    std::vector<RankingData> CreateRankingList() const;

    // A participant's total of a kind (0 when absent).
    int Total(ExperienceType type, const std::string& playerId) const;
    // The kinds in table order.
    std::vector<ExperienceType> Kinds() const;
    // The ids of a kind in table order.
    std::vector<std::string> Ids(ExperienceType type) const;

private:
    struct KindTotals {
        ExperienceType type;
        std::vector<std::pair<std::string, int>> totals;
        std::unordered_map<std::string, size_t> index;
    };
    KindTotals& Kind(ExperienceType type);
    const KindTotals* FindKind(ExperienceType type) const;

    std::vector<KindTotals> m_scoreTable;
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
