/*
 * Stores a profile, brings in the player, and in one test a bot, and checks which body parts show
 * and what health the skins give. The order of the setup matters: the profile is in PlayerPrefs
 * before the DatabaseManager is added, the manager is there before the characters are
 * instantiated, and two steps pass before anything is read. The parameterised test runs from a
 * full profile to one in which nothing resolves, and ends by comparing the stored profile with the
 * manager's.
 */
#include <gtest/gtest.h>

#include "content/characters/BotCharacter.h"
#include "content/characters/PlayerCharacter.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ai/AICharacter.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/EventHandler.h"
#include "game/items/ItemCollection.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/PlayerSessionDataManager.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;

// The part object of an item id under the character's model, if it is shown.
bool Shown(GameObject* root, const std::string& partId) {
    // Inactive children are searched too; otherwise a hidden part would look like a missing one. A
    // part also counts as hidden when one of its parents is inactive, and an id that is not there
    // at all fails the test, so a misspelt id in a `hidden` list cannot pass.
    for (engine::Transform* t : engine::GetComponentsInChildren<engine::Transform>(root, true))
        if (engine::NameOf(t->gameObject()) == partId) return engine::ActiveInHierarchy(t->gameObject());
    ADD_FAILURE() << "no part " << partId;
    return false;
}

// One stored profile and what the player must look like after entering with it. Parts named in
// neither list are not checked.
struct DressCase {
    const char* what;
    const char* profile;  // stored "DATA"
    float health;
    int bonus;
    int weaponIndex;
    std::vector<std::string> shown, hidden;
    // gtest finds this by name when it prints a parameter, and shows the case's description
    // instead of its raw bytes.
    friend void PrintTo(const DressCase& c, std::ostream* out) { *out << c.what; }
};

class DressingTest : public ::testing::TestWithParam<DressCase> {
protected:
    TestRuntime rt;
};

TEST_P(DressingTest, ThePlayerEntersDressedFromTheProfile) {
    const DressCase& c = GetParam();
    engine::PlayerPrefs::SetString(game::DatabaseManager::DATA_KEY, c.profile);
    auto* manager = engine::AddComponent<game::DatabaseManager>(engine::CreateObject("Database"));
    GameObject* player = engine::Instantiate(content::PlayerCharacterPrefab());
    rt.Step(2);
    auto* hp = engine::GetComponentInChildren<TopDownShooter::HitPoint>(player);
    // Stops here on null, since the lines below dereference it.
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->MaxHitPoint, c.health);
    EXPECT_EQ(hp->CurrentHitPoint(), c.health);
    EXPECT_EQ(hp->BonusFactorOnDie, c.bonus);
    EXPECT_EQ(engine::GetComponent<game::PlayerSessionDataManager>(player)->CurrentHp().Value().max, c.health)
        << "the HUD's health bar starts from the skin's health";
    EXPECT_EQ(engine::GetComponent<TopDownShooter::ShooterController>(player)->CurrentDbWeaponIndex, c.weaponIndex);
    for (auto& id : c.shown) EXPECT_TRUE(Shown(player, id)) << id;
    for (auto& id : c.hidden) EXPECT_FALSE(Shown(player, id)) << id;
    // What the profile records of the dressing (defaults included) is what is kept.
    auto stored = game::PlayerData::FromJson(engine::PlayerPrefs::GetString(game::DatabaseManager::DATA_KEY));
    // FromJson gives an empty result for a profile it cannot read, and that must not be
    // dereferenced.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ToJson(), manager->PlayerData().ToJson());
}

// m_items and m_categories run side by side: item i is worn in category i. In the fourth case
// "Cape" is skipped, "ghost_head" gives way to recruit_head, ranger_body stays, and the absent
// weapon slot ends at index 0. Its 120 health and bonus of 14 come from the current skin, ranger,
// as in the first case, and not from the parts worn. In the third case "rifle" is an item but no
// skin, so health and bonus fall back to 100 and 10.
INSTANTIATE_TEST_SUITE_P(
    Profiles, DressingTest,
    ::testing::Values(
        DressCase{
            "ranger with the rifle",
            R"({"m_items":["ranger_head","ranger_body","rifle"],"m_categories":["Head","Body","Weapon"],"m_currentSkinId":"ranger"})",
            120,
            14,
            2,
            {"ranger_head", "ranger_body"},
            {"recruit_head", "recruit_body"}},
        DressCase{
            "scout has no head part",
            R"({"m_items":["","scout_body","shotgun"],"m_categories":["Head","Body","Weapon"],"m_currentSkinId":"scout"})",
            140,
            12,
            3,
            {"scout_body"},
            {"recruit_head", "ranger_head"}},
        DressCase{
            "current skin is not a skin: default health",
            R"({"m_items":["titan_head","titan_body","pistol"],"m_categories":["Head","Body","Weapon"],"m_currentSkinId":"rifle"})",
            100,
            10,
            0,
            {"titan_head", "titan_body"},
            {}},
        DressCase{
            "gone category skipped, gone item and missing slot get the defaults",
            R"({"m_items":["cape_x","ghost_head","ranger_body"],"m_categories":["Cape","Head","Body"],"m_currentSkinId":"ranger"})",
            120,
            14,
            0,
            {"recruit_head", "ranger_body"},
            {"recruit_body"}},
        DressCase{"nothing resolves",
                  R"({"m_items":["a","b"],"m_categories":["X","Y"],"m_currentSkinId":"nobody"})",
                  100,
                  10,
                  0,
                  {"recruit_head", "recruit_body"},
                  {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Shares the fixture for its runtime only: a TEST_F has no parameter, so GetParam() must not be
// called here.
TEST_F(DressingTest, ABotShowsItsSkinsPartsAndIgnoresThePlayersEquips) {
    engine::PlayerPrefs::SetString(
        game::DatabaseManager::DATA_KEY,
        R"({"m_items":["","scout_body","pistol"],"m_categories":["Head","Body","Weapon"],"m_currentSkinId":"scout"})");
    engine::AddComponent<game::DatabaseManager>(engine::CreateObject("Database"));
    // Both characters come from the same stored profile and manager, which is what lets the test
    // see whether the player's equips leak onto the bot.
    GameObject* bot = engine::Instantiate(content::BotCharacterPrefab());
    GameObject* player = engine::Instantiate(content::PlayerCharacterPrefab());
    rt.Step(2);
    game::ItemCollection* skin = engine::GetComponent<game::AICharacter>(bot)->CurrentSkin();
    ASSERT_NE(skin, nullptr);
    for (game::DatabaseItem* part : skin->Parts()) {
        // A skin's list of parts can hold null for a part it does not have.
        if (part) {
            EXPECT_TRUE(Shown(bot, part->ID())) << part->ID();
        }
    }
    // At account level 1 the bot wears the recruit, the one skin besides the player's scout.
    ASSERT_EQ(skin->ID(), "recruit");
    // The skins differ, so each body part can belong to only one of the two: scout_body must show
    // on the player alone, and recruit_body must stay hidden there.
    EXPECT_FALSE(Shown(bot, "scout_body"));
    EXPECT_TRUE(Shown(player, "scout_body"));
    EXPECT_FALSE(Shown(player, "recruit_body"));
    // The skin's HP is converted because MaxHitPoint is compared as a float.
    EXPECT_EQ(engine::GetComponentInChildren<TopDownShooter::HitPoint>(bot)->MaxHitPoint, static_cast<float>(skin->HP));
}

}  // namespace
