/*
 * Runs whole matches without a window, from the boot scene to the end, and checks their results.
 * PlayMatch restarts the runtime, seeds the random generator, boots the scenes, lets HeadlessMatch
 * drive the game and copies what matters into an Outcome. Tests compare outcomes to show that a
 * seed replays the same match, shown or hidden, or go on in the same runtime to play a second one.
 */
#include <gtest/gtest.h>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Presentation.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/PlayerData.h"
#include "support/TestRuntime.h"

namespace {

// Holds plain copies, so an outcome stays usable after the next PlayMatch restarts the runtime. A
// field keeps its default when the object it is read from is not found.
struct Outcome {
    bool ended = false;
    float seconds = 0;
    std::vector<std::string> ranking;
    float accountExperience = 0;
    std::string listenerObject;  // what carries the game's ears
};

// One short match from the boot scene, as the program plays it from its start
// (shown: as if a window showed it, with everything that only dresses the
// picture at work).
Outcome PlayMatch(TestRuntime& rt, uint32_t seed, float seconds, int bots, bool shown = false) {
    rt.Restart();
    // Seed and settings are set before the scenes boot, so anything random during loading already
    // follows the seed.
    engine::Random::InitState(seed);
    content::matchSettings().matchSeconds = seconds;
    content::matchSettings().bots = bots;
    content::HeadlessMatch match;
    if (shown) engine::Presentation::SetShown(true);
    content::BootScenes();
    auto result = match.Run(seconds);
    Outcome out;
    out.ended = result.ended;
    out.seconds = result.simulatedSeconds;
    // Each row becomes one string, so whole rankings compare with a single check. Bonuses are cut
    // to whole numbers: 12.7 and 30 under the name Hero give "Hero 12 30".
    if (auto* scores = engine::FindObjectOfType<game::ScoreManager>())
        for (auto& row : scores->CreateRankingList())
            out.ranking.push_back(row.name + " " + std::to_string(static_cast<int>(row.objectBonus)) + " " +
                                  std::to_string(static_cast<int>(row.botBonus)));
    if (auto* ears = engine::FindObjectOfType<engine::AudioListener>())
        out.listenerObject = engine::NameOf(ears->gameObject());
    if (auto* db = engine::FindObjectOfType<game::DatabaseManager>())
        out.accountExperience = db->PlayerData().GetExperience(game::ExperienceType::Account);
    return out;
}

class HeadlessMatchTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

TEST_F(HeadlessMatchTest, AWholeMatchEndsWithEveryParticipantRankedAndTheSameSeedReplaysIt) {
    Outcome first = PlayMatch(rt, 11, 20.f, 4);
    ASSERT_TRUE(first.ended) << "the match did not end";
    EXPECT_EQ(first.ranking.size(), 5u) << "the player and four bots";
    EXPECT_EQ(first.listenerObject, "Main Camera") << "sounds pan to the side they are seen on";
    Outcome second = PlayMatch(rt, 11, 20.f, 4);
    EXPECT_EQ(first.ranking, second.ranking) << "same seed, same match";
    EXPECT_FLOAT_EQ(first.seconds, second.seconds);
}

TEST_F(HeadlessMatchTest, ASeedPlaysTheSameMatchWhetherItIsShownOrNot) {
    for (uint32_t seed : {2u, 4u}) {
        // Called before each of the two runs, so both get the same preference setup and differ
        // only in the shown flag.
        engine::PlayerPrefs::UseMemoryOnly();
        Outcome hidden = PlayMatch(rt, seed, 30.f, 8);
        ASSERT_TRUE(hidden.ended);
        engine::PlayerPrefs::UseMemoryOnly();
        Outcome shown = PlayMatch(rt, seed, 30.f, 8, true);
        EXPECT_EQ(hidden.ranking, shown.ranking) << "seed " << seed;
        EXPECT_FLOAT_EQ(hidden.seconds, shown.seconds) << "seed " << seed;
    }
}

TEST_F(HeadlessMatchTest, TheAutopilotEarnsExperienceForTheProfile) {
    Outcome out = PlayMatch(rt, 5, 40.f, 3);
    ASSERT_TRUE(out.ended);
    // The field defaults to 0, so this also fails if no DatabaseManager was found.
    EXPECT_GT(out.accountExperience, 0.f) << "hits and kills of the player's character reach the profile";
}

TEST_F(HeadlessMatchTest, BackToTheMenuAndASecondMatchPlaysAsWellAsTheFirst) {
    Outcome first = PlayMatch(rt, 8, 15.f, 3);
    ASSERT_TRUE(first.ended);
    // The end screen's MENU button, then Play again from the menu.
    engine::ui::UIMessenger::Send("LoadMenuScene");
    content::HeadlessMatch again;  // presses Play when the menu is up, notices the end
    // There is no restart in between, so the second match runs in the runtime the first one left,
    // with the bot count PlayMatch set still at 3.
    auto result = again.Run(15.f);
    ASSERT_TRUE(result.ended) << "the second match did not end";
    auto* scores = engine::FindObjectOfType<game::ScoreManager>();
    ASSERT_NE(scores, nullptr);
    // Rows left over from the first match would make the list longer than 4.
    EXPECT_EQ(scores->CreateRankingList().size(), 4u) << "the player and three new bots";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
}

}  // namespace
