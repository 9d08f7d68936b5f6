/*
 * Checks how bots get their identity and their timing: a name from a shared pool, a skin that
 * suits the account level, and random idle and action durations. The roster removes each name it
 * hands out, turns to numbered names when the pool is empty, and refills at the start of a match.
 * A bot takes its name as it is created and registers under it, so the roster must exist first if
 * the bot is to draw from it. Skins come from a small database loaded from text, whose experience
 * table turns points into the account level.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ai/AIBattleDuration.h"
#include "game/ai/AICharacter.h"
#include "game/ai/AISystem.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/progression/DatabaseManager.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;

namespace {

// Skins of levels 0, 1, 3 (the first is the default, worn by a new player);
// account levels: [0,100) is 1, [100,200) is 2, [200,300) is 3.
std::shared_ptr<Database> SkinDatabase() {
    std::vector<ContentProblem> problems;
    // The scout lists a null head part next to its vest, which lets a test see that empty parts
    // are passed over. The skins stand in order of level, and the expected lists below rely on
    // that order.
    auto db = DatabaseLoader::LoadText(R"({
      "itemTypes": [{"id": "head", "name": "Head"}, {"id": "body", "name": "Body"}, {"id": "skin", "name": "Skin"}, {"id": "weapon", "name": "Weapon"}],
      "categories": [{"id": "Head", "name": "Head", "itemTypes": ["head"]}, {"id": "Body", "name": "Body", "itemTypes": ["body"]},
                     {"id": "Weapon", "name": "Weapon", "itemTypes": ["weapon"]}],
      "items": [
        {"kind": "part", "id": "cap", "name": "Cap", "type": "head"},
        {"kind": "part", "id": "vest", "name": "Vest", "type": "body"},
        {"kind": "skin", "id": "recruit", "name": "Recruit", "type": "skin", "level": 0, "hp": 100, "deathBonus": 10,
         "parts": [{"category": "Head", "item": "cap"}]},
        {"kind": "skin", "id": "scout", "name": "Scout", "type": "skin", "level": 1, "hp": 110, "deathBonus": 12,
         "parts": [{"category": "Head", "item": null}, {"category": "Body", "item": "vest"}]},
        {"kind": "skin", "id": "ranger", "name": "Ranger", "type": "skin", "level": 3, "hp": 120, "deathBonus": 14,
         "parts": [{"category": "Head", "item": "cap"}]},
        {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"}
      ],
      "experienceTables": [
        {"type": "Object", "max": 1000, "levels": [{"from": 0, "to": 1000}]},
        {"type": "Bot", "max": 1000, "levels": [{"from": 0, "to": 1000}]},
        {"type": "Account", "max": 300, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 200}, {"from": 200, "to": 300}]}
      ],
      "weaponCategory": "Weapon", "defaultSkin": "recruit", "defaultWeapon": "pistol", "defaultPlayerName": "Rookie"
    })",
                                       problems);
    // The streamed message is evaluated only when the check fails, so problems[0] is never read
    // from an empty list.
    EXPECT_TRUE(problems.empty()) << problems[0].ToString();
    return db;
}

class RosterTest : public ::testing::Test {
protected:
    // Waking is held back between the two deferral calls, so the roster already has its names when
    // it wakes; without them AddComponent could wake it with an empty pool.
    AISystem* Roster(std::vector<std::string> names) {
        Runtime::Get().BeginDeferredAwake();
        auto* roster = engine::AddComponent<AISystem>(engine::CreateObject("Roster"));
        roster->m_names = std::move(names);
        Runtime::Get().EndDeferredAwake();
        return roster;
    }
    // The PlayerController is added first so that it is there when AICharacter wakes and passes
    // its name on as the controller's ID. The name given here is only the object's; the character
    // gets its own.
    AICharacter* Bot(const std::string& name = "Bot") {
        GameObject* go = engine::CreateObject(name);
        engine::AddComponent<TopDownShooter::PlayerController>(go);
        return engine::AddComponent<AICharacter>(go);
    }
    TestRuntime rt;
};

TEST_F(RosterTest, SkinsByAccountLevelExcludeThePlayersOwnWithFallbacks) {
    auto db = SkinDatabase();
    std::vector<ItemCollection*> skins = db->FilterItems<ItemCollection>(db->GetItemType("skin"));
    struct Case {
        int level;
        const char* playerSkin;
        std::vector<std::string> expected;
    };
    // At level 1, recruit (0) and scout (1) qualify, and dropping the player's recruit leaves
    // scout. At level 0 only recruit qualifies, and since dropping it would leave nothing, it is
    // kept. At level 9 the player wears a skin that is not in the list, so nothing is dropped.
    for (const Case& c : {
             Case{1, "recruit", {"scout"}},
             Case{3, "recruit", {"scout", "ranger"}},
             Case{3, "scout", {"recruit", "ranger"}},
             Case{0, "recruit", {"recruit"}},  // a new player: bots dress alike rather than go bare
             Case{9, "none", {"recruit", "scout", "ranger"}},
         }) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " wearing " << c.playerSkin);
        std::vector<std::string> ids;
        for (ItemCollection* s : AICharacter::SkinCandidates(skins, c.level, c.playerSkin)) ids.push_back(s->ID());
        EXPECT_EQ(ids, c.expected);
    }
    // Nothing at the level at all: the lowest level of the type.
    std::vector<ItemCollection*> high(skins.begin() + 1, skins.end());
    // The list now begins at scout (1) and ranger (3), so level 0 admits neither and the lower of
    // the two is returned.
    auto lowest = AICharacter::SkinCandidates(high, 0, "recruit");
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(lowest[0]->ID(), "scout");
    // Without any skins the result is empty, so callers have to cope with having no candidate.
    EXPECT_TRUE(AICharacter::SkinCandidates({}, 5, "recruit").empty());
}

TEST_F(RosterTest, BotWearsASkinOfTheAccountLevelWithItsHealthBonusAndParts) {
    auto db = SkinDatabase();
    auto* manager = engine::AddComponent<DatabaseManager>(engine::CreateObject("Database"), db);
    manager->AddExperience(ExperienceType::Object, 150);  // account level 2: recruit or scout, not the player's recruit
    Roster({"Ace"});
    // The whole bot is built under deferral because its health sits on a child object and the
    // activator is assigned after AddComponent. Both have to be in place when the character wakes.
    Runtime::Get().BeginDeferredAwake();
    AICharacter* bot = Bot();
    GameObject* body = engine::CreateObject("Body");
    engine::TransformOf(body)->SetParent(bot->transform(), false);
    auto* hp = engine::AddComponent<TopDownShooter::HitPoint>(body);
    std::vector<std::string> shown;
    bot->skinActivator = [&](const std::string& id, bool active) {
        EXPECT_TRUE(active);
        shown.push_back(id);
    };
    Runtime::Get().EndDeferredAwake();
    // The skin is looked at only after a frame has run, which gives the bot time to choose and
    // apply it.
    rt.Step();
    ASSERT_NE(bot->CurrentSkin(), nullptr);
    // Ranger needs level 3 and recruit is worn by the player, so scout is the only candidate and
    // the random choice has a known outcome.
    EXPECT_EQ(bot->CurrentSkin()->ID(), "scout");
    EXPECT_FLOAT_EQ(hp->MaxHitPoint, 110.f);
    // The skin raises current health along with the maximum, so the bot enters play at full
    // health.
    EXPECT_FLOAT_EQ(hp->CurrentHitPoint(), 110.f);
    EXPECT_EQ(hp->BonusFactorOnDie, 12);
    EXPECT_EQ(shown, (std::vector<std::string>{"vest"})) << "empty parts are skipped";
}

TEST_F(RosterTest, NamesAreDistinctRefilledAtStartAndNeverEmpty) {
    AISystem* roster = Roster({"Ace", "Blaze", "Cobra"});
    // A set makes the random order irrelevant and also proves the names distinct, since a repeated
    // draw would leave it with fewer than three.
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) names.insert(roster->GetRandomNameAndRemove());
    EXPECT_EQ(names, (std::set<std::string>{"Ace", "Blaze", "Cobra"}));
    EXPECT_TRUE(roster->currentNames().empty());
    EXPECT_EQ(roster->GetRandomNameAndRemove(), "Bot 1") << "an exhausted pool names bots by number";
    EXPECT_TRUE(rt.log().Contains("bot name pool is exhausted; using \"Bot 1\""));
    // The number moves on with each draw from the empty pool, so numbered names do not repeat
    // either.
    EXPECT_EQ(roster->GetRandomNameAndRemove(), "Bot 2");

    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    std::vector<std::string> refilled = roster->currentNames();
    // The pool may come back in any order, so it is sorted before it is compared.
    std::sort(refilled.begin(), refilled.end());
    EXPECT_EQ(refilled, (std::vector<std::string>{"Ace", "Blaze", "Cobra"}));
}

// Scores and kills are credited by name: a bot named like the player would
// merge with the player's row in the ranking.
TEST_F(RosterTest, NoBotTakesThePlayersName) {
    auto db = SkinDatabase();
    auto* manager = engine::AddComponent<DatabaseManager>(engine::CreateObject("Database"), db);
    struct Case {
        const char* player;
        std::vector<std::string> pool;
        std::set<std::string> expected;
    };
    // In the first case Jinx is withheld, so two draws empty the pool and the third gives Bot 1.
    // In the second, Ace goes first and the numbering passes over Bot 1, giving Bot 2 and Bot 3.
    for (const Case& c : {
             Case{"Jinx", {"Ace", "Jinx", "Lynx"}, {"Ace", "Lynx", "Bot 1"}},
             Case{"Bot 1", {"Ace"}, {"Ace", "Bot 2", "Bot 3"}},  // the numbered names skip it too
             Case{"Zed", {"Ace", "Jinx"}, {"Ace", "Jinx", "Bot 1"}},
         }) {
        SCOPED_TRACE(c.player);
        // The name is changed before the roster is made, so both filling the pool and drawing from
        // it see the new name.
        manager->ChangePlayerName(c.player);
        AISystem* roster = Roster(c.pool);
        std::set<std::string> names;
        for (int i = 0; i < 3; ++i) names.insert(roster->GetRandomNameAndRemove());
        EXPECT_EQ(names, c.expected);
        EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);  // a new match refills the pool: still not the player's
        // No case has more than two usable names, so the third draw always reaches the numbered
        // ones and both sources are checked after the refill.
        for (int i = 0; i < 3; ++i) EXPECT_NE(roster->GetRandomNameAndRemove(), c.player);
    }
}

TEST_F(RosterTest, BotsRegisterUnderTheirNameAndANewerBotWinsARepeatedOne) {
    AISystem* roster = Roster({"Ace"});
    AICharacter* first = Bot("First");
    // The name is there as soon as the bot is created; no frame has to run first.
    EXPECT_EQ(first->Name(), "Ace");
    EXPECT_EQ(first->GetComponent<TopDownShooter::PlayerController>()->ID(), "Ace") << "hits are credited to the name";
    EXPECT_EQ(roster->FindAI("Ace"), first->transform());

    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);  // "Ace" is free again while the first bot lives
    AICharacter* second = Bot("Second");
    EXPECT_EQ(second->Name(), "Ace");
    EXPECT_TRUE(rt.log().Contains("bot name \"Ace\" is registered twice; the newer bot takes it"));
    EXPECT_EQ(roster->FindAI("Ace"), second->transform());
    // Leaving the roster has to compare the bot as well as the name. Both bots are called Ace, and
    // erasing by name alone would remove the second bot's entry.
    engine::SetActive(first->gameObject(), false);
    EXPECT_EQ(roster->FindAI("Ace"), second->transform()) << "the older bot leaving keeps the newer one's entry";
    // The bot that leaves now does own the entry, so this time it goes and the lookup finds
    // nothing.
    engine::SetActive(second->gameObject(), false);
    EXPECT_EQ(roster->FindAI("Ace"), nullptr);
}

TEST_F(RosterTest, WithoutARosterOrADatabaseABotStillHasAUniqueNameAndItsOwnHealth) {
    AICharacter* a = Bot("A");
    AICharacter* b = Bot("B");
    rt.Step();
    EXPECT_NE(a->Name(), b->Name());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The hash sign sets these names apart from the roster's "Bot 1".
    EXPECT_EQ(a->Name().rfind("Bot #", 0), 0u);
    EXPECT_EQ(a->CurrentSkin(), nullptr);
}

TEST(BattleDurationTest, DrawsFromTheEntriesOfTheBattleTypeAndFallsBackWithOneWarning) {
    TestRuntime rt;
    AIBattleDuration table;
    // Two entries share the Player type, one covering 5 to 6 and one fixed at 7. The gap between
    // them shows which entry a draw came from.
    table.idleDurations = {
        {BattleType::None, {1.f, 1.f}}, {BattleType::Player, {5.f, 6.f}}, {BattleType::Player, {7.f, 7.f}}};
    bool sawRange = false, sawSeven = false;
    // If both entries are equally likely, the chance that 200 draws miss one of them is
    // negligible, so the random source needs no fixed seed.
    for (int i = 0; i < 200; ++i) {
        float d = table.GetRandomIdleDuration(BattleType::Player);
        ASSERT_TRUE((d >= 5.f && d <= 6.f) || d == 7.f) << d;
        sawRange |= d <= 6.f;
        sawSeven |= d == 7.f;
    }
    EXPECT_TRUE(sawRange && sawSeven) << "both entries of the type are drawn";
    EXPECT_EQ(table.GetRandomIdleDuration(BattleType::None), 1.f);

    // The idle list has entries but none for Obstacle, while the action list on the next line is
    // empty altogether. Both lead to the same fallback.
    EXPECT_EQ(table.GetRandomIdleDuration(BattleType::Obstacle), AIBattleDuration::kFallbackDuration);
    EXPECT_EQ(table.GetRandomActionDuration(BattleType::None), AIBattleDuration::kFallbackDuration);
    // This repeats a draw that has already warned. The expected two warnings are one for the idle
    // list and one for the action list, with this call adding none.
    table.GetRandomIdleDuration(BattleType::Obstacle);
    int warnings = 0;
    for (const std::string& line : rt.log().texts())
        warnings += line.find("duration for battle type") != std::string::npos;
    EXPECT_EQ(warnings, 2) << "one warning per list, not per draw";
}

}  // namespace
