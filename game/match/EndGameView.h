#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/match/RankingData.h"

namespace engine::ui {
class ListView;
class ListViewItem;
}  // namespace engine::ui

namespace game {

class ScoreManager;

// The end screen's ranking: at "END_GAME_EVENT" it ranks everyone and shows
// one RankingElement row per participant in its recycling list view.
class EndGameView : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "RankingElement";

    engine::Ref<engine::ui::ListView> listView;  // authored

    void Start() override;
    void OnDestroy() override;

    void EndGame();
    // The list view's item provider: a filled row, or nullptr outside the ranking.
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& listView, int index);

    const std::vector<RankingData>& rankingList() const { return m_rankingList; }

private:
    ScoreManager* scoreManager();

    std::vector<RankingData> m_rankingList;
    engine::Ref<ScoreManager> m_scoreManager;
    bool m_registered = false;
};

}  // namespace game
