#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaChoice.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFocusNavigator.h"
#include "support/FindAny.h"
#include "support/ProcessId.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

TEST(ArenaChoiceOrder, EachPressMovesOnToTheNextArenaAndWrapsRound) {
    const std::vector<std::string> two = {"city", "harbour"}, three = {"city", "dunes", "harbour"};
    const struct {
        std::string from;
        std::vector<std::string> names;
        std::string next;
    } cases[] = {
        {"city", two, "harbour"},   {"harbour", two, "city"}, {"dunes", three, "harbour"},
        {"harbour", three, "city"}, {"removed", two, "city"}, {"city", {"city"}, "city"},
        {"city", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(content::ArenaChoice::After(c.from, c.names), c.next) << c.from;
}

// The arena row of the main menu, played as a person does: with the keys, the
// choice stored and offered again at the next start, and the match played in it.
class ArenaMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        input = std::make_shared<ScriptedInputBackend>();
    }
    void TearDown() override {
        content::matchSettings() = content::MatchSettings{};
        PlayerPrefs::UseMemoryOnly();
        fs::remove_all(dir);
    }

    // A fresh start of the game on the same data folder; `commandLine` sets what the run was started with.
    bool BootToMenu(const std::function<void()>& commandLine = {}) {
        rt.Restart();
        Input::SetBackend(input);
        PlayerPrefs::Open(dir);
        if (commandLine) commandLine();
        content::BootScenes();
        bool up = rt.StepUntil(
            [] {
                Scene* scene = SceneManager::GetActiveScene();
                return scene && scene->name() == "Menu" && FindAny("ArenaButton");
            },
            900);
        rt.Step(30);  // the views settle
        return up;
    }
    static std::string Shown() { return FindAny("ArenaName")->GetComponent<ui::Text>()->text; }
    static ui::UIFocusNavigator* Focus() { return FindAny("MenuCanvas")->GetComponent<ui::UIFocusNavigator>(); }
    static std::string Focused() {
        ui::Selectable* s = Focus()->focused();
        return s ? s->gameObject()->name() : "";
    }
    void Key(KeyCode key) {
        input->TapKey(key);
        rt.Step(2);
    }
    // Tab from widget to widget until the arena row has the focus, then Enter.
    void PressArenaRowByKeys() {
        for (int i = 0; i < 20 && Focused() != "ArenaButton"; ++i) Key(KeyCode::Tab);
        ASSERT_EQ(Focused(), "ArenaButton") << "the keys reach the arena row";
        Key(KeyCode::Return);
    }

    const fs::path dir = fs::temp_directory_path() / ("arena-menu-" + std::to_string(ProcessId()));
    TestRuntime rt;
    std::shared_ptr<ScriptedInputBackend> input;
};

TEST_F(ArenaMenuTest, TheArenaChosenInTheMenuIsPlayedAndOfferedAgainAtTheNextStart) {
    ASSERT_TRUE(BootToMenu());
    EXPECT_EQ(Shown(), "CITY") << "a first start offers the default arena";
    PressArenaRowByKeys();
    EXPECT_EQ(Shown(), "HARBOUR");
    EXPECT_EQ(content::matchSettings().arena, "harbour");
    EXPECT_EQ(PlayerPrefs::GetString(content::ArenaChoice::kKey), "harbour");

    ASSERT_TRUE(BootToMenu());
    EXPECT_EQ(Shown(), "HARBOUR") << "the next start offers the last choice";
    EXPECT_EQ(content::matchSettings().arena, "harbour");
    // Play: the match is the harbour's, built from its own file.
    FindAny("PlayButton")->GetComponent<ui::Button>()->Press();
    ASSERT_TRUE(rt.StepUntil(
        [] {
            Scene* scene = SceneManager::GetActiveScene();
            return scene && scene->name() == "Game";
        },
        900));
    EXPECT_NE(FindAny("CraneBase"), nullptr) << "the harbour's buildings stand";
    EXPECT_EQ(FindAny("Kiosk"), nullptr) << "the city's do not";

    // Round the catalog and back: the last arena leads to the first.
    ASSERT_TRUE(BootToMenu());
    FindAny("ArenaButton")->GetComponent<ui::Button>()->Press();
    EXPECT_EQ(Shown(), "CITY");
    EXPECT_EQ(PlayerPrefs::GetString(content::ArenaChoice::kKey), "city");
}

TEST_F(ArenaMenuTest, AnArenaNamedOnTheCommandLineWinsForThatRunAndLeavesTheStoredChoice) {
    ASSERT_TRUE(BootToMenu());
    FindAny("ArenaButton")->GetComponent<ui::Button>()->Press();
    ASSERT_EQ(PlayerPrefs::GetString(content::ArenaChoice::kKey), "harbour");

    ASSERT_TRUE(BootToMenu([] {
        content::matchSettings().arena = "city";
        content::matchSettings().arenaFixed = true;
    }));
    EXPECT_EQ(Shown(), "CITY");
    FindAny("ArenaButton")->GetComponent<ui::Button>()->Press();
    EXPECT_EQ(Shown(), "CITY") << "the row only shows the run's arena";
    EXPECT_EQ(content::matchSettings().arena, "city");
    EXPECT_EQ(PlayerPrefs::GetString(content::ArenaChoice::kKey), "harbour");

    // An arena whose folder is gone since it was stored: the default one is offered.
    PlayerPrefs::SetString(content::ArenaChoice::kKey, "atlantis");
    PlayerPrefs::Save();
    ASSERT_TRUE(BootToMenu());
    EXPECT_EQ(Shown(), "CITY");
}

}  // namespace
