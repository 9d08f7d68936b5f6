#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class ListView;
class Text;
}  // namespace engine::ui

namespace game {
class DatabaseManager;
class EndGameView;
class RankingElement;
}  // namespace game

namespace content {

// Reads the end screen's ranking for the player: states the player's rank,
// scrolls the list so the player's row is in view when the match ends,
// keeps a copy of that row pinned under the list whenever the list is
// scrolled away from it, and scrolls with the keys (arrows, page keys,
// Home/End) and a game pad (d-pad, left stick). Wheel and drag scroll the
// list view itself.
class RankingNavigator : public engine::Component {
public:
    engine::Ref<engine::ui::ListView> listView;
    engine::Ref<game::EndGameView> endGameView;
    engine::Ref<engine::ui::Text> rankLabel;      // "YOUR RANK: 7 OF 51"
    engine::Ref<game::RankingElement> pinnedRow;  // the player's row, shown when the list is away from it
    float stickRowsPerSecond = 12.f;

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnEndGame();

    // The player's place in the ranking (0-based), or -1.
    int playerIndex() const { return m_playerIndex; }
    // Whether the list shows the whole of row `index` now.
    bool RowFullyShown(int index) const;
    // Scrolls the least distance that brings row `index` fully into view.
    void ScrollToRow(int index);

private:
    float RowPitch() const;
    void Refresh();
    engine::Ref<game::DatabaseManager> m_databaseManager;
    int m_playerIndex = -1;
    bool m_pending = false;
    bool m_registered = false;
};

}  // namespace content
