/*
 * Fills the end-of-match ranking list. Start gives the list view a provider callback and
 * subscribes to the end event. EndGame then takes a ranking from ScoreManager, and the provider
 * builds rows from that stored copy.
 */
#include "game/match/EndGameView.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/RankingElement.h"
#include "game/match/ScoreManager.h"

namespace game {

void EndGameView::Start() {
    if (engine::ui::ListView* view = listView.get())
        view->InitListView(0, [this](engine::ui::ListView& v, int i) { return OnGetItemByIndex(v, i); });
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &EndGameView::EndGame);
    // Remembered so that OnDestroy does not unregister a handler when Start never ran.
    m_registered = true;
}

void EndGameView::OnDestroy() {
    if (m_registered) EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &EndGameView::EndGame);
    m_registered = false;
}

ScoreManager* EndGameView::scoreManager() {
    if (!m_scoreManager) m_scoreManager = engine::Ref<ScoreManager>(engine::FindObjectOfType<ScoreManager>());
    return m_scoreManager.get();
}

void EndGameView::EndGame() {
    ScoreManager* scores = scoreManager();
    // The ranking must be stored before the list view gets its count, because OnGetItemByIndex
    // reads it. Without a score manager the list is empty.
    m_rankingList = scores ? scores->CreateRankingList() : std::vector<RankingData>{};
    if (engine::ui::ListView* view = listView.get()) {
        view->SetListItemCount(static_cast<int>(m_rankingList.size()), true);
        view->RefreshAllShownItem();
    }
}

engine::ui::ListViewItem* EndGameView::OnGetItemByIndex(engine::ui::ListView& listView, int index) {
    if (index < 0 || index >= static_cast<int>(m_rankingList.size())) return nullptr;
    engine::ui::ListViewItem* item = listView.NewListViewItem(kRowTemplate);
    if (!item) return nullptr;
    // Places count from one: index 0 is shown as place 1.
    if (auto* row = item->GetComponent<RankingElement>()) row->InitData(m_rankingList[index], index + 1);
    return item;
}

}  // namespace game
