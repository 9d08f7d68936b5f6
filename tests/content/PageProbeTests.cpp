#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/PageProbe.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "support/TestRuntime.h"

namespace {

// The page's tests read the game through the probe: the scene, the match,
// the player's character and the profile must be what a player sees.
TEST(PageProbe, ReadsTheSceneTheMatchThePlayerAndTheProfile) {
    TestRuntime rt;
    engine::Random::InitState(3);
    content::matchSettings().matchSeconds = 6.f;
    content::matchSettings().bots = 2;
    content::HeadlessMatch match;
    content::BootScenes();
    nlohmann::json during;
    nlohmann::json pause, nothing;
    auto result = match.Run(6.f, [&](uint64_t frame) {
        if (frame != 120) return;
        during = nlohmann::json::parse(content::PageProbe::Json());
        pause = nlohmann::json::parse(content::PageProbe::WidgetRect("PauseButton"));
        nothing = nlohmann::json::parse(content::PageProbe::WidgetRect("NoSuchWidget"));
    });
    ASSERT_TRUE(result.ended);
    ASSERT_TRUE(during.is_object());
    EXPECT_EQ(during["scene"], "Game");
    EXPECT_EQ(during["match"], "Started");
    ASSERT_TRUE(during.contains("player")) << during.dump();
    EXPECT_GT(during["player"]["rounds"].get<int>(), 0) << "the starting weapon is loaded";
    EXPECT_TRUE(during["player"]["x"].is_number());
    EXPECT_TRUE(during.contains("experience"));
    EXPECT_TRUE(during["name"].is_string());
    // The pause button sits at the top of the screen: y counts down from there.
    ASSERT_TRUE(pause.contains("width")) << pause.dump();
    EXPECT_GT(pause["width"].get<float>(), 0.f);
    EXPECT_LT(pause["y"].get<float>(), 0.25f * float(engine::Screen::height())) << pause.dump();
    EXPECT_TRUE(nothing.empty());
}

}  // namespace
