/*
 * Finds the player's row in the final ranking, scrolls to it and lets keys and pads move the list.
 * The end-of-game event only raises a flag; the next LateUpdate with a list reads the ranking,
 * then applies input, then decides whether the pinned copy of the player's row is needed. The
 * player's index, -1 when unknown, links these steps. Scroll positions grow downwards from the top
 * of the list.
 */
#include "content/hud/RankingNavigator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/EndGameView.h"
#include "game/match/RankingElement.h"
#include "game/progression/DatabaseManager.h"

namespace content {

using namespace engine;

void RankingNavigator::Start() {
    game::EventHandler::RegisterEvent(game::EVENTS::END_GAME_EVENT, this, &RankingNavigator::OnEndGame);
    // Remembered so that OnDestroy unregisters only what Start registered.
    m_registered = true;
    if (game::RankingElement* pinned = pinnedRow.get()) engine::SetActive(pinned->gameObject(), false);
}

void RankingNavigator::OnDestroy() {
    if (m_registered)
        game::EventHandler::UnregisterEvent(game::EVENTS::END_GAME_EVENT, this, &RankingNavigator::OnEndGame);
}

// The ranking is built by the view's own handler of the same event; read it once the frame has run.
void RankingNavigator::OnEndGame() { m_pending = true; }

// Distance from the top of one row to the top of the next; 0 without a list.
float RankingNavigator::RowPitch() const {
    ui::ListView* list = listView.get();
    return list ? list->itemSize.y + list->spacing.y : 0.f;
}

bool RankingNavigator::RowFullyShown(int index) const {
    ui::ListView* list = listView.get();
    auto* rect = list ? list->GetComponent<ui::RectTransform>() : nullptr;
    if (!rect || index < 0 || index >= list->itemTotalCount()) return false;
    // The row's top edge measured from the top of the view. With padding 10, rows of 44, spacing 6
    // and scroll 100, row 5 starts at 10 + 250 - 100 = 160 and ends at 204, so a view 200 high
    // cuts it off. The half unit of slack below absorbs rounding.
    const float top = list->padding + static_cast<float>(index) * RowPitch() - list->scrollPosition();
    return top >= -0.5f && top + list->itemSize.y <= rect->rect().height + 0.5f;
}

// Moves no further than needed, and not at all for a row already in full view. An index of -1 is
// turned away here, so Refresh can pass its result unchecked. For a row spanning 260 to 304 in a
// view 200 high, scrolled to 100, the target is 304 - 200 = 104.
void RankingNavigator::ScrollToRow(int index) {
    ui::ListView* list = listView.get();
    auto* rect = list ? list->GetComponent<ui::RectTransform>() : nullptr;
    if (!rect || index < 0 || index >= list->itemTotalCount() || RowFullyShown(index)) return;
    const float top = list->padding + static_cast<float>(index) * RowPitch();
    const float height = rect->rect().height;
    // Above the view: to the top edge; below it: to the bottom edge.
    float target = top < list->scrollPosition() ? top : top + list->itemSize.y - height;
    list->SetScrollPosition(std::clamp(target, 0.f, list->maxScroll()));
}

void RankingNavigator::Refresh() {
    game::EndGameView* view = endGameView.get();
    if (!view) return;
    const auto& ranking = view->rankingList();
    // Cleared first, so a missing database or an unlisted name leaves -1: the label is emptied and
    // the pinned row stays hidden.
    m_playerIndex = -1;
    if (game::DatabaseManager* db = game::DatabaseManager::Find(m_databaseManager)) {
        const std::string& me = db->Username().Value();
        for (size_t i = 0; i < ranking.size(); ++i)
            if (ranking[i].name == me) {
                // The first match wins if a name occurs twice. The index counts from 0 and the
                // shown rank from 1, so index 4 of 12 reads "5 OF 12".
                m_playerIndex = static_cast<int>(i);
                break;
            }
    }
    if (ui::Text* label = rankLabel.get()) {
        label->text = m_playerIndex >= 0 ? "YOUR RANK ON SCORE: " + std::to_string(m_playerIndex + 1) + " OF " +
                                               std::to_string(ranking.size())
                                         : std::string();
    }
    if (game::RankingElement* pinned = pinnedRow.get(); pinned && m_playerIndex >= 0)
        pinned->InitData(ranking[static_cast<size_t>(m_playerIndex)], m_playerIndex + 1);
    ScrollToRow(m_playerIndex);
}

void RankingNavigator::LateUpdate() {
    ui::ListView* list = listView.get();
    if (!list) return;
    if (m_pending) {
        m_pending = false;
        Refresh();
    }
    auto* rect = list->GetComponent<ui::RectTransform>();
    // A page is the view less one row, which keeps a row in sight as a landmark: height 200 and
    // pitch 50 give 150. It is at least one row, even in a very low view.
    const float page = rect ? std::max(RowPitch(), rect->rect().height - RowPitch()) : RowPitch();
    // All devices add to one step, negative towards the top, so opposite inputs cancel out.
    float step = 0.f;
    bool toTop = Input::GetKeyDown(KeyCode::Home), toEnd = Input::GetKeyDown(KeyCode::End);
    for (KeyCode key : Input::keyRepeats()) {
        if (key == KeyCode::UpArrow) step -= RowPitch();
        if (key == KeyCode::DownArrow) step += RowPitch();
        if (key == KeyCode::PageUp) step -= page;
        if (key == KeyCode::PageDown) step += page;
    }
    for (int i = 0; i < Input::gamepadCount(); ++i) {
        const GamepadState& pad = Input::GetGamepad(i);
        if (!pad.connected) continue;
        if (pad.GetButtonDown(GamepadButton::DpadUp)) step -= RowPitch();
        if (pad.GetButtonDown(GamepadButton::DpadDown)) step += RowPitch();
        if (pad.GetButtonDown(GamepadButton::LeftShoulder)) step -= page;
        if (pad.GetButtonDown(GamepadButton::RightShoulder)) step += page;
        // Small stick deflections are ignored as drift. Pushing up is positive and scrolls towards
        // the top; unscaled time keeps the speed the same when game time is slowed or stopped.
        if (std::fabs(pad.leftStick.y) > 0.3f)
            step -= pad.leftStick.y * stickRowsPerSecond * RowPitch() * Time::unscaledDeltaTime();
    }
    // Home wins over End, and both win over any step.
    if (toTop) list->SetScrollPosition(0.f);
    else if (toEnd) list->SetScrollPosition(list->maxScroll());
    else if (step != 0.f) list->SetScrollPosition(std::clamp(list->scrollPosition() + step, 0.f, list->maxScroll()));

    // The player's own row stays in sight: pinned under the list while the list is away from it.
    if (game::RankingElement* pinned = pinnedRow.get()) {
        // Checked after scrolling, so the pinned row reflects this frame's position. The count
        // check keeps it hidden while the list holds too few rows for the index.
        bool show = m_playerIndex >= 0 && m_playerIndex < list->itemTotalCount() && !RowFullyShown(m_playerIndex);
        if (engine::ActiveSelf(pinned->gameObject()) != show) engine::SetActive(pinned->gameObject(), show);
    }
}

}  // namespace content
