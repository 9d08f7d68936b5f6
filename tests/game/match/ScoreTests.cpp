/*
 * Feeds experience and bonus events through the bus and checks the score table, the ranking built
 * from it, the end screen's rows and the HUD labels. The fixture stores the player's name before
 * creating the database manager, then adds a bot roster and the score manager. A start event
 * zeroes the table and enters those present, later experience events add to it, and an end event
 * turns it into ranked rows. Table and labels listen on their own, so they can differ: one label
 * keeps its total across matches.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/AICharacter.h"
#include "game/ai/AISystem.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/match/CurrentScore.h"
#include "game/match/PlayerScore.h"
#include "game/match/WholeNumberText.h"
#include "game/match/EndGameView.h"
#include "game/match/RankingElement.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;
using ET = ExperienceType;

namespace {

// Goes over the bus instead of calling the score manager, so a HUD label in the scene receives the
// same event as the table.
void Exp(ET type, int amount, const std::string& id) {
    EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, type, amount, id);
}

// The player "Hero", a roster and a score table.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the database manager is created, so that the name is there when the
        // manager looks for it.
        PlayerPrefs::SetString(DatabaseManager::kUsernameKey, "Hero");
        GameObject* managers = GameObject::Create("Managers");
        managers->AddComponent<DatabaseManager>(std::make_shared<Database>());
        // Holds back Awake until the names are assigned; without it the roster would wake inside
        // AddComponent, before m_names is set.
        Runtime::Get().BeginDeferredAwake();
        managers->AddComponent<AISystem>()->m_names = {"Ace", "Blaze", "Cobra"};
        Runtime::Get().EndDeferredAwake();
        scores = managers->AddComponent<ScoreManager>();
    }
    // Returns the name the bot actually received, so tests need not assume which entry of the
    // roster's list it was given.
    std::string Bot() {
        GameObject* go = GameObject::Create("Bot");
        go->AddComponent<TopDownShooter::PlayerController>();
        return go->AddComponent<AICharacter>()->Name();
    }
    // Reduces a ranking to its names in order, so that one comparison covers both who is listed
    // and where.
    std::vector<std::string> Names(const std::vector<RankingData>& list) {
        std::vector<std::string> out;
        for (auto& r : list) out.push_back(r.name);
        return out;
    }
    TestRuntime rt;
    ScoreManager* scores = nullptr;
};

TEST_F(ScoreTest, StartListsPlayerThenBotsAtZeroBotKindFirst) {
    std::string a = Bot(), b = Bot();
    Exp(ET::Bot, 50, "Hero");  // before the start: cleared
    // The start empties the table and then enters the player and the bots with 0 for both ranking
    // kinds, so the 50 earned earlier is gone.
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_EQ(scores->Kinds(), (std::vector<ET>{ET::Bot, ET::Object}));
    // The player comes first although both bots were created before the start, and the bots follow
    // in order of creation.
    EXPECT_EQ(scores->Ids(ET::Bot), (std::vector<std::string>{"Hero", a, b}));
    EXPECT_EQ(scores->Ids(ET::Object), (std::vector<std::string>{"Hero", a, b}));
    EXPECT_EQ(scores->Total(ET::Bot, "Hero"), 0);

    Exp(ET::Account, 7, "Hero");  // every kind is kept, none but Object and Bot ranks
    Exp(ET::Object, 5, a);
    Exp(ET::Object, 6, a);
    EXPECT_EQ(scores->Total(ET::Object, a), 11);
    EXPECT_EQ(scores->Total(ET::Account, "Hero"), 7);
}

TEST_F(ScoreTest, RankingCountsBotExperienceDoubleAndListsLateArrivals) {
    std::string a = Bot(), b = Bot();
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    Exp(ET::Object, 100, "Hero");    // score 100
    Exp(ET::Bot, 60, a);             // score 120
    Exp(ET::Bot, 10, "Latecomer");   // entered after the start
    Exp(ET::Account, 500, "Ghost");  // a kind that does not rank still makes a row
    std::vector<RankingData> ranking = scores->CreateRankingList();
    // The scores are 2 * 60 = 120, 100, 2 * 10 = 20, 0 and 0. In the tie at zero, the bot present
    // since the start stays ahead of the row that was added later.
    ASSERT_EQ(Names(ranking), (std::vector<std::string>{a, "Hero", "Latecomer", b, "Ghost"}));
    EXPECT_FLOAT_EQ(ranking[0].score(), 120.f);
    EXPECT_FLOAT_EQ(ranking[1].objectBonus, 100.f);
    // The row keeps the plain amount of 10. The doubling belongs to score() alone, so labels that
    // show the bonus are not doubled.
    EXPECT_FLOAT_EQ(ranking[2].botBonus, 10.f);
    EXPECT_FLOAT_EQ(ranking[2].objectBonus, 0.f);
    EXPECT_FLOAT_EQ(ranking[3].score(), 0.f) << "present at the start, earned nothing";
    EXPECT_FLOAT_EQ(ranking[4].score(), 0.f);
}

TEST_F(ScoreTest, TwoMatchesInOneSceneStartTheTableAfreshButNotTheHudLabel) {
    GameObject* labelObject = GameObject::Create("BotScore");
    auto* text = labelObject->AddComponent<ui::Text>();
    // Label and kind have to be in place when the component wakes, because it writes its first "0"
    // at that moment.
    Runtime::Get().BeginDeferredAwake();
    auto* label = labelObject->AddComponent<CurrentScore>();
    label->m_label = Ref<ui::Text>(text);
    label->m_type = ET::Bot;
    Runtime::Get().EndDeferredAwake();
    EXPECT_EQ(text->text, "0");

    std::string a = Bot();
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    Exp(ET::Bot, 30, "Hero");
    Exp(ET::Object, 40, "Hero");  // another kind
    Exp(ET::Bot, 25, a);          // a bot's experience
    // Of the three events just one matches both the label's kind and the player's name, so 40 and
    // 25 are left out.
    EXPECT_EQ(text->text, "30");

    // The second start zeroes the table for player and bots alike. The label does not react to it,
    // which is why it goes on from 30 to 35 below.
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_EQ(scores->Total(ET::Bot, "Hero"), 0);
    EXPECT_EQ(scores->Total(ET::Bot, a), 0);
    Exp(ET::Bot, 5, "Hero");
    EXPECT_EQ(scores->Total(ET::Bot, "Hero"), 5);
    EXPECT_EQ(text->text, "35") << "the label keeps counting across matches";
}

// The end screen: a list view whose rows come from the "RankingElement" template.
TEST_F(ScoreTest, EndScreenRanksRowsWithAlternatingColoursAndThePlayersOwn) {
    const Color c1 = Color::blue(), c2 = Color::green(), mine = Color::yellow();
    // The lambda builds a row when the list needs one and captures the colours by reference, so
    // they must outlive the list's use of it.
    Prefab row("RankingElement", [&](GameObject& root) {
        root.AddComponent<ui::RectTransform>()->sizeDelta = {300, 40};
        auto* element = root.AddComponent<RankingElement>();
        element->m_bgImage = Ref<ui::Image>(root.AddComponent<ui::Image>());
        element->m_color_1 = c1, element->m_color_2 = c2, element->m_playerColor = mine;
        // Pointers to the element's references let one loop create the four child labels and
        // assign each to its field.
        Ref<ui::Text>* labels[] = {&element->m_numberLabel, &element->m_nameLabel, &element->m_objectBonusLabel,
                                   &element->m_botBonusLabel};
        for (Ref<ui::Text>* label : labels) {
            GameObject* child = GameObject::Create("Label");
            child->transform()->SetParent(root.transform(), false);
            child->AddComponent<ui::RectTransform>();
            *label = Ref<ui::Text>(child->AddComponent<ui::Text>());
        }
    });
    GameObject* screen = GameObject::Create("EndScreen");
    screen->AddComponent<ui::RectTransform>()->sizeDelta = {300, 400};
    auto* list = screen->AddComponent<ui::ListView>();
    list->itemPrefabs = {&row};
    auto* view = screen->AddComponent<EndGameView>();
    view->listView = Ref<ui::ListView>(list);
    // Gives the list and the view a frame to start up before the match events arrive.
    rt.Step();

    std::string a = Bot(), b = Bot();
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    Exp(ET::Bot, 60, a);
    Exp(ET::Object, 50, "Hero");
    Exp(ET::Object, 3, b);
    // Raising the end event is enough to build the ranking and fill the list. The scores are 120
    // for the first bot, 50 for the player and 3 for the other bot.
    EventHandler::ExecuteEvent(EVENTS::END_GAME_EVENT);
    ASSERT_EQ(view->rankingList().size(), 3u);
    EXPECT_EQ(list->itemTotalCount(), 3);

    struct Expected {
        std::string rank, name, object, bot;
        Color background;
    };
    // Odd ranks take the first colour and even ranks the second, but the player's colour overrides
    // both. Rank 2 is the player here, so the second colour does not appear at all.
    const Expected rows[] = {{"1", a, "0", "60", c1}, {"2", "Hero", "50", "0", mine}, {"3", b, "3", "0", c1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ui::ListViewItem* item = list->GetShownItemByIndex(i);
        ASSERT_NE(item, nullptr);
        auto* e = item->GetComponent<RankingElement>();
        EXPECT_EQ(e->m_numberLabel->text, rows[i].rank);
        EXPECT_EQ(e->m_nameLabel->text, rows[i].name);
        EXPECT_EQ(e->m_objectBonusLabel->text, rows[i].object);
        EXPECT_EQ(e->m_botBonusLabel->text, rows[i].bot);
        EXPECT_EQ(e->m_bgImage->color, rows[i].background);
    }
    // Valid indices are 0 to 2. One past the end and a negative index both give no item.
    EXPECT_EQ(view->OnGetItemByIndex(*list, 3), nullptr);
    EXPECT_EQ(view->OnGetItemByIndex(*list, -1), nullptr);

    // The player first: the even rank's colour goes to the bot behind.
    Exp(ET::Bot, 100, "Hero");
    // No new start came in between, so the totals carry on: the player has 50 + 2 * 100 = 250 and
    // passes the bot at 120. That bot drops to rank 2 and takes the second colour.
    EventHandler::ExecuteEvent(EVENTS::END_GAME_EVENT);
    EXPECT_EQ(list->GetShownItemByIndex(0)->GetComponent<RankingElement>()->m_bgImage->color, mine);
    EXPECT_EQ(list->GetShownItemByIndex(1)->GetComponent<RankingElement>()->m_bgImage->color, c2);
}

}  // namespace

namespace {

// The table covers values that default stream formatting would print with an exponent, such as
// 1e7, and one just past the int range, 2147483648. It also covers rounding: 99999.6 goes up to
// 100000, and -0.2 becomes "0" without a minus sign.
TEST(WholeNumberText, ShowsLargeAndFractionalTotalsAsPlainWholeNumbers) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{100000.0, "100000"},    {1e7, "10000000"},   {2147483648.0, "2147483648"},
                 {1e12, "1000000000000"}, {99999.6, "100000"}, {-0.2, "0"},
                 {-1500.0, "-1500"}};
    for (const auto& c : cases) EXPECT_EQ(WholeNumberText(c.value), c.text) << c.value;
    // Through a float, the type the ranking and the HUD totals keep.
    EXPECT_EQ(WholeNumberText(100000.f), "100000");
}

// The HUD labels at and past 100000: the running total, the ranking row and the player's own score.
TEST_F(ScoreTest, LabelsPastOneHundredThousandReadAsWholeNumbers) {
    GameObject* hud = GameObject::Create("Hud");
    auto* botText = GameObject::Create("BotExp")->AddComponent<ui::Text>();
    auto* scoreText = GameObject::Create("Score")->AddComponent<ui::Text>();
    // Both components get their label, and the first its kind, before they wake.
    Runtime::Get().BeginDeferredAwake();
    auto* bots = hud->AddComponent<CurrentScore>();
    bots->m_label = Ref<ui::Text>(botText);
    bots->m_type = ET::Bot;
    auto* own = hud->AddComponent<PlayerScore>();
    own->m_label = Ref<ui::Text>(scoreText);
    Runtime::Get().EndDeferredAwake();

    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    Exp(ET::Bot, 100000, "Hero");
    EXPECT_EQ(botText->text, "100000");
    Exp(ET::Bot, 23456, "Hero");
    // The label adds up numbers and formats the sum: 100000 + 23456 = 123456.
    EXPECT_EQ(botText->text, "123456");

    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 100000, std::string("Hero"));
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 5000, std::string("Ace"));  // a bot's bonus is not the player's
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 250000, std::string("Hero"));
    // 100000 + 250000 from the player's own bonuses; the 5000 under another name is left out.
    EXPECT_EQ(scoreText->text, "350000");
    // Unlike the experience label, this one listens to the start of a match and goes back to zero.
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_EQ(scoreText->text, "0") << "each match starts the player's score again";

    GameObject* row = GameObject::Create("Row");
    // Only the two bonus labels are set. InitData must therefore cope with a row whose number,
    // name and background are left empty.
    auto* element = row->AddComponent<RankingElement>();
    element->m_objectBonusLabel = Ref<ui::Text>(GameObject::Create("O")->AddComponent<ui::Text>());
    element->m_botBonusLabel = Ref<ui::Text>(GameObject::Create("B")->AddComponent<ui::Text>());
    RankingData data;
    data.name = "Hero";
    data.objectBonus = 100000.f;
    // Whole numbers up to 16777216 are exact in a float, so this one survives the float field
    // without losing its last digit.
    data.botBonus = 1234567.f;
    element->InitData(data, 1);
    EXPECT_EQ(element->m_objectBonusLabel->text, "100000");
    EXPECT_EQ(element->m_botBonusLabel->text, "1234567");
}

}  // namespace
