#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/MenuScript.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/items/IEquipable.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableItemView.h"
#include "game/progression/PlayerData.h"
#include "support/TestRuntime.h"

namespace {

// A new player who plays three matches of the arena's own length and number of bots (the autopilot
// at the controls, who hardly breaks a crate) can then buy the first weapon of the store: the first
// weapon point must come within reach of a few hits on scenery, not of a dozen broken crates.
TEST(FirstWeaponPace, ANewPlayerUnlocksTheFirstWeaponAfterThreeMatches) {
    engine::testing::TestRuntime rt;
    engine::Random::InitState(1);
    content::matchSettings() = {};  // the game scene's own length and bots
    std::string error;
    auto script = content::MenuScript::Parse(R"(
        play
        play
        play
        wait 8
        event GoToWeapons
        card dual_pistols
    )",
                                             &error);
    ASSERT_TRUE(script) << error;
    content::BootScenes();
    auto result = script->Run(300.f);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.matchesPlayed, 3);
    EXPECT_EQ(result.notes, std::vector<std::string>{"card dual_pistols: unlocked and equipped"});

    auto* manager = engine::FindObjectOfType<game::DatabaseManager>();
    ASSERT_NE(manager, nullptr);
    game::PlayerData& profile = manager->PlayerData();
    EXPECT_TRUE(profile.IsUnlocked("dual_pistols"));
    EXPECT_EQ(profile.GetUsedStats(game::ExperienceType::Object), 1);

    // The card on screen reads unlocked: no lock, the stats instead of question marks.
    game::EquipableItemView* card = nullptr;
    for (auto* view : engine::FindObjectsOfType<game::EquipableItemView>())
        if (view->gameObject()->activeInHierarchy() && view->ItemData && view->ItemData->ID() == "dual_pistols")
            card = view;
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isActive());
    ASSERT_TRUE(card->m_lockPanel);
    EXPECT_FALSE(card->m_lockPanel.get()->activeSelf());
    ASSERT_FALSE(card->m_dataLabels.empty());
    EXPECT_EQ(card->m_dataLabels[0].Label.get()->text, "+9");
}

}  // namespace
