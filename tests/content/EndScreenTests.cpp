/*
 * Plays a match's result into the end screen by events and checks what the player then sees and
 * can press. The fixture builds the screen, starts a match, sends a score for each participant and
 * ends the match, so every test begins with the screen open. From there the tests scroll the
 * ranking list, or tap scripted keys and a pad. The results are read from the navigator, the
 * focused button and the message history. Input and layout take effect over frames, so most checks
 * come after a runtime step.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/hud/EndScreen.h"
#include "content/hud/RankingNavigator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFocusNavigator.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/match/RankingElement.h"
#include "game/progression/DatabaseManager.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The end screen of a match with the player "Hero" and 50 bots, the player ranking 40th.
class EndScreenTest : public ::testing::Test {
protected:
    // Fatal assertions in here keep the test body from running, so the tests can use navigator and
    // list without checking them again.
    void SetUp() override {
        input = std::make_shared<ScriptedInputBackend>();
        Input::SetBackend(input);
        // This is the same name that the player's own score is sent under below, and the row with
        // it is the one expected at playerIndex.
        PlayerPrefs::SetString(game::DatabaseManager::kUsernameKey, "Hero");
        engine::AddComponent<game::DatabaseManager>(engine::CreateObject("Managers"),
                                                    std::make_shared<game::Database>());
        content::BuildEndScreen();
        rt.Step();
        navigator = FindObjectOfType<content::RankingNavigator>();
        ASSERT_NE(navigator, nullptr);
        list = navigator->listView.get();

        // The scores go out between the start and the end event, and the steps after the end give
        // the screen frames to open before a test reads it.
        game::EventHandler::ExecuteEvent(game::EVENTS::START_GAME_EVENT);
        for (int i = 0; i < 50; ++i)  // bots 0..38 above the player, the rest below
            game::EventHandler::ExecuteEvent(game::EVENTS::GET_EXP_EVENT, game::ExperienceType::Bot, 1000 - 10 * i,
                                             "Bot" + std::to_string(i));
        // The score is 1000 - 390 + 5 = 615, between Bot38 with 620 and Bot39 with 610. The extra
        // 5 avoids a tie with Bot39, so the place does not depend on how equal scores are sorted.
        game::EventHandler::ExecuteEvent(game::EVENTS::GET_EXP_EVENT, game::ExperienceType::Bot, 1000 - 10 * 39 + 5,
                                         std::string("Hero"));
        game::EventHandler::ExecuteEvent(game::EVENTS::END_GAME_EVENT);
        rt.Step(2);
    }

    bool PinnedShown() const { return engine::ActiveInHierarchy(navigator->pinnedRow->gameObject()); }

    // Press and release each get a frame of their own, so tapping the same key twice counts as two
    // presses.
    void Tap(KeyCode key) {
        input->PressKey(key);
        rt.Step();
        input->ReleaseKey(key);
        rt.Step();
    }
    // Gives an empty name both when there is no focus navigator and when it has nothing focused.
    static std::string Focused() {
        auto* focus = FindObjectOfType<ui::UIFocusNavigator>();
        ui::Selectable* s = focus ? focus->focused() : nullptr;
        return s ? engine::NameOf(s->gameObject()) : "";
    }
    // Counts over the whole history, not since the last call, so expected numbers add up over all
    // the taps of a test.
    static int Sent(const std::string& event) {
        const auto& sent = ui::UIMessenger::history();
        return static_cast<int>(std::count(sent.begin(), sent.end(), event));
    }

    // The runtime is declared first and so is destroyed last. The two raw pointers own nothing;
    // they point at objects that SetUp found in the scene.
    TestRuntime rt;
    std::shared_ptr<ScriptedInputBackend> input;
    content::RankingNavigator* navigator = nullptr;
    ui::ListView* list = nullptr;
};

TEST_F(EndScreenTest, OpensOnThePlayersRowAndStatesTheRank) {
    ASSERT_EQ(list->itemTotalCount(), 51);
    // The index counts from 0 and the label from 1, so index 39 reads as rank 40.
    ASSERT_EQ(navigator->playerIndex(), 39);
    EXPECT_EQ(navigator->rankLabel->text, "YOUR RANK ON SCORE: 40 OF 51") << "the rank is by score, not a win";
    EXPECT_GT(list->scrollPosition(), 0.f);
    EXPECT_TRUE(navigator->RowFullyShown(39));
    ui::ListViewItem* row = list->GetShownItemByIndex(39);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<game::RankingElement>()->m_nameLabel->text, "Hero");
    EXPECT_FALSE(PinnedShown()) << "the row is in the list: no copy under it";
}

TEST_F(EndScreenTest, ScrolledAwayThePlayersRowStaysPinnedUnderTheList) {
    // The two ends of the scroll range: row 39 of 51 is too far down for the top view and too far
    // up for the bottom one.
    for (float at : {0.f, list->maxScroll()}) {
        list->SetScrollPosition(at);
        rt.Step();
        SCOPED_TRACE(at);
        EXPECT_FALSE(navigator->RowFullyShown(39));
        ASSERT_TRUE(PinnedShown());
        EXPECT_EQ(navigator->pinnedRow->m_nameLabel->text, "Hero");
        EXPECT_EQ(navigator->pinnedRow->m_numberLabel->text, "40");
    }
    // RowFullyShown answers right after a scroll, as the loop below relies on, but the pinned copy
    // is checked only after a step.
    navigator->ScrollToRow(39);
    rt.Step();
    EXPECT_TRUE(navigator->RowFullyShown(39));
    EXPECT_FALSE(PinnedShown());
    // The first and the last row can be brought into view too.
    for (int index : {0, 50}) {
        navigator->ScrollToRow(index);
        EXPECT_TRUE(navigator->RowFullyShown(index)) << index;
    }
}

// Keys move the focus between the two buttons; Enter presses the one focused.
TEST_F(EndScreenTest, PlayAgainHasTheFocusAndKeysMoveAndPressIt) {
    ASSERT_EQ(Focused(), "PlayAgainButton") << "Enter goes on at once";
    // Each row starts from PLAY AGAIN, and the order matters at the end: the last row must leave
    // the focus on MENU for the Return tap after the loop.
    const struct {
        std::vector<KeyCode> keys;
        bool shift;
        const char* focused;
    } table[] = {{{KeyCode::RightArrow}, false, "MenuButton"},
                 {{KeyCode::RightArrow, KeyCode::LeftArrow}, false, "PlayAgainButton"},
                 {{KeyCode::RightArrow, KeyCode::RightArrow}, false, "MenuButton"},  // nothing further right
                 {{KeyCode::UpArrow}, false, "PlayAgainButton"},                     // up scrolls the ranking
                 {{KeyCode::Tab}, false, "MenuButton"},
                 {{KeyCode::Tab, KeyCode::Tab}, false, "PlayAgainButton"},  // round again
                 {{KeyCode::Tab}, true, "MenuButton"}};                     // Shift+Tab goes back, round too
    for (const auto& row : table) {
        SCOPED_TRACE(row.focused);
        // Closing and opening the screen gives PLAY AGAIN the focus again.
        game::EventHandler::ExecuteEvent(game::EVENTS::START_GAME_EVENT);
        rt.Step();
        game::EventHandler::ExecuteEvent(game::EVENTS::END_GAME_EVENT);
        rt.Step(2);
        ASSERT_EQ(Focused(), "PlayAgainButton");
        // Shift goes down without a step of its own and stays held through the taps, so the Tab
        // press is seen together with it.
        if (row.shift) input->PressKey(KeyCode::LeftShift);
        for (KeyCode key : row.keys) Tap(key);
        input->ReleaseKey(KeyCode::LeftShift);
        EXPECT_EQ(Focused(), row.focused);
    }
    Tap(KeyCode::Return);
    // The focus was left on MENU, so only the menu message may have been sent; the zero below is
    // also the starting count for the pad's check.
    EXPECT_EQ(Sent(game::EVENTS::LoadMenuScene), 1);
    EXPECT_EQ(Sent(game::EVENTS::LoadGameScene), 0);

    // A pad's A presses the focused button too.
    Tap(KeyCode::LeftArrow);
    // The left arrow has moved the focus back to PLAY AGAIN. South is set as both held and newly
    // pressed for a single frame, then the pad is removed.
    GamepadState pad;
    pad.connected = true;
    pad.held.set(static_cast<size_t>(GamepadButton::South));
    pad.pressed.set(static_cast<size_t>(GamepadButton::South));
    input->SetGamepad(0, pad);
    rt.Step();
    input->RemoveGamepad(0);
    rt.Step();
    EXPECT_EQ(Sent(game::EVENTS::LoadGameScene), 1);
}

// During the match the screen is hidden: its buttons take no keys.
TEST_F(EndScreenTest, HiddenDuringTheMatchItTakesNoKeys) {
    game::EventHandler::ExecuteEvent(game::EVENTS::START_GAME_EVENT);
    rt.Step();
    EXPECT_EQ(Focused(), "") << "the focus frame goes with the screen";
    for (KeyCode key : {KeyCode::Tab, KeyCode::RightArrow, KeyCode::Return, KeyCode::KeypadEnter}) Tap(key);
    EXPECT_EQ(Focused(), "");
    // Neither count can be negative, so a sum of 0 means that neither button was pressed.
    EXPECT_EQ(Sent(game::EVENTS::LoadGameScene) + Sent(game::EVENTS::LoadMenuScene), 0);
}

}  // namespace
