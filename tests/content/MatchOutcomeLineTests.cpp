/*
 * Checks the text the end screen shows for a death and for a survival, without building a scene: a
 * manager, a text, the label and a bare player are put together by hand and driven through events.
 * The time of death comes from the match length less what the timer still shows. A spawn event
 * marks the start of a match and clears the line.
 */
#include <gtest/gtest.h>

#include "content/hud/KilledByLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Text.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;

// The end screen's line on how the match ended for the player.
class MatchOutcomeLineTest : public ::testing::Test {
protected:
    // The order counts: the objects are built and wired, one step lets the components start, and
    // only then is the player announced, so that the label can take up the death of this player.
    void SetUp() override {
        match = engine::AddComponent<game::GameplayManager>(engine::CreateObject("Managers"));
        match->m_gameTimer = 300;
        line = engine::AddComponent<engine::ui::Text>(engine::CreateObject("Line"));
        auto* label = engine::AddComponent<content::KilledByLabel>(engine::CreateObject("EndScreen"));
        label->label = engine::Ref<engine::ui::Text>(line);
        player = engine::CreateObject("Player");
        health = engine::AddComponent<TopDownShooter::HitPoint>(player);
        rt.Step();
        game::EventHandler::ExecuteEvent<GameObject*>(game::EVENTS::SPAWN_PLAYER, player);
    }

    TestRuntime rt;
    game::GameplayManager* match = nullptr;
    engine::ui::Text* line = nullptr;
    GameObject* player = nullptr;
    TopDownShooter::HitPoint* health = nullptr;
};

TEST_F(MatchOutcomeLineTest, ADeathSaysWhenAndASurvivalSaysSo) {
    // 300 - 273 = 27, which the line must show as 0:27.
    match->m_timer->Value(273.f);  // 27 s played of 300
    health->OnDie.Invoke(std::string("Barrel"));
    EXPECT_EQ(line->text, "Died at 0:27") << "no bot of the roster made the kill";
    // Death and match end both write the line, so the end must leave a line alone that already
    // tells of a death.
    game::EventHandler::ExecuteEvent(game::EVENTS::END_GAME_EVENT);
    EXPECT_EQ(line->text, "Died at 0:27") << "the match's end keeps the death";

    game::EventHandler::ExecuteEvent<GameObject*>(game::EVENTS::SPAWN_PLAYER, player);  // the next match
    EXPECT_EQ(line->text, "");
    game::EventHandler::ExecuteEvent(game::EVENTS::END_GAME_EVENT);
    EXPECT_EQ(line->text, "Survived to the end");
}

TEST(MatchOutcomeLine, ClockReadsMinutesAndSeconds) {
    // Fractions are cut, not rounded: 27.9 reads 0:27. 245 is 4 * 60 + 5, so the seconds need
    // their leading zero, and a negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {0.f, "0:00"}, {27.9f, "0:27"}, {60.f, "1:00"}, {245.f, "4:05"}, {-3.f, "0:00"}};
    for (auto [seconds, shown] : cases) EXPECT_EQ(content::KilledByLabel::Clock(seconds), shown) << seconds;
}

}  // namespace
