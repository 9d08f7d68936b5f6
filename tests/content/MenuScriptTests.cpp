/*
 * Covers the text scripts that drive the menu: first the parser, with its messages and line
 * numbers, then a full run of two matches with a visit to the store between them. The run starts
 * from a saved profile written before the scenes boot, and a callback notes the player's health
 * and weapon in each match. Comparing the two notes shows that what was equipped in the menu
 * reaches the character in play.
 */
#include <gtest/gtest.h>

#include "content/scenes/MenuScript.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/PlayerData.h"
#include "support/TestRuntime.h"

namespace {

// Fixes the random seed and keeps matches to 15 s with three bots before each test, so runs are
// short and repeatable.
class MenuScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        content::matchSettings().matchSeconds = 15.f;
        content::matchSettings().bots = 3;
    }
    TestRuntime rt;
};

TEST_F(MenuScriptTest, ScriptsAreCheckedBeforeAnythingRuns) {
    const std::pair<const char*, const char*> bad[] = {
        {"jump", "line 1: unknown command \"jump\""},
        {"# ok\nclick", "line 2: \"click\" needs an argument"},
        {"wait soon", "line 1: wait needs 0 to 600 seconds"},
        {"play now", "line 1: \"play\" takes no argument"},
    };
    for (auto [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(content::MenuScript::Parse(text, &error)) << text;
        EXPECT_EQ(error, why);
    }
    std::string error;
    auto ok = content::MenuScript::Parse("event GoToSkins  # the skins\n\ncard scout\nwait 1.5\nplay\n", &error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->commands.size(), 4u);
    EXPECT_EQ(ok->commands[0].argument, "GoToSkins");
    EXPECT_EQ(ok->commands[2].line, 4);
}

// A player with a free point of each kind plays, is led to the store, unlocks
// and equips a skin and a weapon of another kind, and plays again wearing them.
TEST_F(MenuScriptTest, UnlockAndEquipBetweenTwoMatches) {
    // Stored before the scenes boot, so that the game starts with this profile. It holds one free
    // point each of types 1 and 2, just enough for the two unlocks below, and owns only the
    // starting skin and pistol.
    engine::PlayerPrefs::SetString(
        game::DatabaseManager::DATA_KEY,
        R"({"m_items":["recruit_head","recruit_body","pistol"],"m_categories":["Head","Body","Weapon"],)"
        R"("m_experiences":[{"type":1,"count":200},{"type":2,"count":200},{"type":3,"count":400}],)"
        R"("m_freeStats":[{"type":1,"count":1},{"type":2,"count":1}],"m_usedStats":[],)"
        R"("m_unlockedItems":["recruit","pistol"],"m_currentSkinId":"recruit"})");
    std::string error;
    auto script = content::MenuScript::Parse(R"(
        play
        wait 8              # the sliders fill, then the store opens the weapons screen
        card dual_pistols   # another kind of weapon: applied when the main view is back
        click BackButton
        wait 1
        event GoToSkins
        card scout
        event Back
        play
    )",
                                             &error);
    ASSERT_TRUE(script) << error;

    // The defaults match none of the values expected below, so a match in which no player was
    // found cannot pass by chance.
    struct Seen {
        float maxHealth = 0;
        int weapon = -1;
    };
    std::vector<Seen> seen;
    std::vector<std::string> viewsAfterFirst;
    content::BootScenes();
    auto result = script->Run(15.f, [&](int) {
        Seen s;
        if (auto* gameplay = game::GameplayManager::Instance())
            if (auto* player = gameplay->Player()) {
                s.maxHealth = player->GetComponentInChildren<TopDownShooter::HitPoint>()->MaxHitPoint;
                s.weapon = player->GetComponent<TopDownShooter::ShooterController>()->CurrentDbWeaponIndex;
            }
        // Pushed even when there is no player, so the number of entries still tells how often the
        // callback ran.
        seen.push_back(s);
    });
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.matchesPlayed, 2);
    // The notes come in script order and tell an unlock with equipping apart from other results of
    // a card command.
    EXPECT_EQ(result.notes, (std::vector<std::string>{"card dual_pistols: unlocked and equipped",
                                                      "card scout: unlocked and equipped"}));
    const auto& sent = engine::ui::UIMessenger::history();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "GoToWeapons"), sent.end()) << "the store led to the weapons screen";

    auto* manager = engine::FindObjectOfType<game::DatabaseManager>();
    ASSERT_NE(manager, nullptr);
    game::PlayerData& p = manager->PlayerData();
    EXPECT_TRUE(p.IsUnlocked("scout"));
    EXPECT_TRUE(p.IsUnlocked("dual_pistols"));
    // One point of each kind has been spent, so each unlock drew on its own kind and was paid
    // once.
    EXPECT_EQ(p.GetUsedStats(game::ExperienceType::Object), 1);
    EXPECT_EQ(p.GetUsedStats(game::ExperienceType::Bot), 1);
    EXPECT_EQ(p.m_currentSkinId, "scout");
    EXPECT_EQ(p.GetItem("Weapon").value_or(""), "dual_pistols");
    // The fallback "?" tells a category that is missing from one that is present but empty; only
    // the latter is right here.
    EXPECT_EQ(p.GetItem("Head").value_or("?"), "") << "the scout has no head part";

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].maxHealth, 100.f);
    EXPECT_EQ(seen[0].weapon, 0);
    // Up from 100 in the first match, so the skin changes the character itself and not only its
    // looks.
    EXPECT_EQ(seen[1].maxHealth, 140.f) << "the scout's health";
    EXPECT_EQ(seen[1].weapon, 1) << "the dual pistols in hand";
}

}  // namespace
