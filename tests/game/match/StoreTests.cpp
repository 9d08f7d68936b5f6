/*
 * Checks the menu store by tapping item cards and comparing the profile, the inventory, the card
 * colours and the exact sequence of events with what each tap should cause. A tap either equips an
 * item at once or puts it on the store's waiting list, and the main view's check or the start of a
 * match applies that list later. The fixture builds a manager, a broadcaster and a small database,
 * and records a chosen set of events in a shared trace. Tests clear the trace just before the
 * action they measure, then compare it whole. The remaining tests cover the experience sliders,
 * whose completion events also drive the store's prompts about free points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/match/ExperienceSlider.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipBroadcaster.h"
#include "game/progression/EquipableItemBackground.h"
#include "game/progression/EquipableItemView.h"
#include "game/progression/StoreManager.h"
#include "support/game/ProgressionFixture.h"

using namespace game;
using engine::GameObject;

namespace {

// Skins and weapons of levels 0 and 2 (and a skin of level 3); no body category.
const char* kStoreContent = R"({"items": [
    {"kind": "part", "id": "head_a", "name": "Helmet", "type": "head"},
    {"kind": "part", "id": "head_b", "name": "Hat", "type": "head", "level": 2},
    {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100, "parts": [{"category": "Head", "item": "head_a"}]},
    {"kind": "skin", "id": "skin_b", "name": "Ranger", "type": "skin", "hp": 150, "level": 2, "sliderValue": 0.6,
     "parts": [{"category": "Head", "item": "head_b"}]},
    {"kind": "skin", "id": "skin_c", "name": "Titan", "type": "skin", "hp": 250, "level": 3, "parts": [{"category": "Head", "item": "head_b"}]},
    {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"},
    {"kind": "weapon", "id": "pistol_b", "name": "Magnum", "type": "weapon", "index": 1, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light", "level": 2},
    {"kind": "weapon", "id": "rifle", "name": "Rifle", "type": "weapon", "index": 2, "animation": "Infantry", "magazine": 12, "reloadTime": 1, "ammo": "Light", "level": 2,
     "uiDamage": 30, "uiDamageSlider": 0.5, "uiFireSpeed": 8, "uiFireSpeedSlider": 0.7}
  ],
  "categories": [{"id": "Head", "name": "Head", "itemTypes": ["head"]}, {"id": "Weapon", "name": "Weapon", "itemTypes": ["weapon"]}]})";

// The manager, the broadcaster and the event trace are shared by the helpers below, which build
// parts of the scene but assert nothing themselves.
class StoreTest : public game::testing::ProgressionTest {
protected:
    void SetUp() override {
        UseDatabase(kStoreContent);
        manager = NewManager("Menu");
        broadcaster = manager->gameObject()->AddComponent<EquipBroadcaster>();
        // The listener keeps the names on this list and drops the rest, so tests can compare the
        // trace exactly. LoadGameScene, for example, is not listed, which is why the expected
        // trace after pressing Play begins with ON_EQUIP.
        EventHandler::SetTraceListener([this](const std::string& name, bool) {
            for (const char* watched :
                 {EVENTS::ON_EQUIP_BACKGROUND, EVENTS::ON_PRE_EQUIP, EVENTS::ON_EQUIP, EVENTS::EQUIP_ITEM, EVENTS::SAVE,
                  EVENTS::UNLOCK_ITEM, EVENTS::FORCED_UPDATE_EXP_SLIDERS, EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE})
                if (name == watched) trace.push_back(name);
        });
    }

    // Gives the manager's live data by reference, so points and experience added through it are
    // what the cards and sliders see afterwards.
    PlayerData& profile() { return manager->PlayerData(); }

    // A card with a lock, an icon, a name and two stat rows.
    EquipableItemView* Card(ExperienceType type) {
        GameObject* go = GameObject::Create("EquipableItemView");
        auto* button = go->AddComponent<engine::ui::Button>();
        auto* background = go->AddComponent<EquipableItemBackground>();
        background->m_backgroundImage = engine::Ref<engine::ui::Image>(go->AddComponent<engine::ui::Image>());
        auto* card = go->AddComponent<EquipableItemView>();
        card->m_equipButton = engine::Ref<engine::ui::Button>(button);
        card->m_experienceType = type;
        auto child = [go](const char* name) {
            GameObject* c = GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        // The lock and the icon sit on separate child objects, so a test can see one active while
        // the other is hidden.
        card->m_lockPanel = engine::Ref<GameObject>(child("Lock"));
        card->m_icon = engine::Ref<engine::ui::Image>(child("Icon")->AddComponent<engine::ui::Image>());
        card->m_nameLabel = engine::Ref<engine::ui::Text>(child("Name")->AddComponent<engine::ui::Text>());
        card->m_tweenAnimation =
            engine::Ref<engine::ui::TweenAnimation>(go->AddComponent<engine::ui::TweenAnimation>());
        // Two rows match the two figures the rifle carries in the database: damage goes to row 0
        // and fire speed to row 1.
        for (int i = 0; i < 2; ++i) {
            EquipableItemView::DataLabelStruct row;
            row.Label = engine::Ref<engine::ui::Text>(child("Stat")->AddComponent<engine::ui::Text>());
            row.Slider = engine::Ref<engine::ui::Slider>(child("Bar")->AddComponent<engine::ui::Slider>());
            card->m_dataLabels.push_back(row);
        }
        // A card re-reads its item on every SetItemData, and the equip button calls Click.
        card->Awake();
        return card;
    }

    // A store on the menu's main view, shown, listening as after the scene
    // woke, and the menu character's inventory (head and weapon slots).
    struct MainView {
        engine::ui::UIView* view;
        StoreManager* store;
        Inventory* inventory;
    };
    MainView StoreOnShownMainView() {
        GameObject* main = GameObject::Create("StoreMain");
        auto* view = main->AddComponent<engine::ui::UIView>();
        // The view starts out shown, so a test that wants the store to react to the main view
        // coming in must hide it first and then show it again.
        view->SetVisibleImmediately(true);
        auto* store = main->AddComponent<StoreManager>();
        store->m_mainView = engine::Ref<engine::ui::UIView>(view);
        store->SetEnabled(false);  // listens from its next enabling, as when the scene wakes
        store->SetEnabled(true);
        rt.Step();
        auto* inventory = GameObject::Create("MenuCharacter")->AddComponent<Inventory>();
        // These are the two categories the database defines. Without the Head slot a skin's part
        // would have no place to go, and without the Weapon slot a weapon would have none.
        inventory->m_equipmentSlots = {db->GetCategory("Head"), db->GetCategory("Weapon")};
        // The order matters: tests unpack this result by position as view, store and inventory.
        return {view, store, inventory};
    }

    // Null until SetUp runs. The component belongs to its GameObject, so the fixture does not
    // delete it.
    DatabaseManager* manager = nullptr;
    EquipBroadcaster* broadcaster = nullptr;
    // Grows for the whole test. Setup taps leave entries here too, so clear it before an action
    // whose events are compared exactly.
    std::vector<std::string> trace;
};

TEST_F(StoreTest, ClassOfTheScreenForALevel) {
    // Both sides of each border are listed: 9 is still Super and 10 is Mega, 18 is still Mega and
    // 19 is Legend.
    const std::pair<int, ItemClass> cases[] = {{0, ItemClass::Super}, {9, ItemClass::Super},   {10, ItemClass::Mega},
                                               {18, ItemClass::Mega}, {19, ItemClass::Legend}, {40, ItemClass::Legend}};
    for (auto [level, cls] : cases) EXPECT_EQ(StoreManager::GetLevel(level), cls) << level;
}

// Takes one card through three states: no free point, a point but too low a level, and both. The
// card is given its item again after each change to the profile, because the lock, the texts and
// the pulse are set when it receives the item.
TEST_F(StoreTest, ALockedWeaponCardShowsQuestionMarksAndUnlockingSpendsExactlyOnePoint) {
    EquipableItemView* card = Card(ExperienceType::Object);
    auto* rifle = Item<WeaponItem>("rifle");
    ItemType* weapons = db->GetItemType("weapon");
    // The last argument selects the face: false draws the locked one, and true is passed further
    // down once the rifle has been bought.
    card->SetItemData(rifle, 0, 0, 0, weapons, false);
    EXPECT_TRUE(card->m_lockPanel.get()->activeSelf());
    EXPECT_FALSE(card->m_icon.get()->gameObject()->activeSelf());
    for (auto& row : card->m_dataLabels) {
        EXPECT_EQ(row.Label.get()->text, "?");
        EXPECT_EQ(row.Slider.get()->value(), 0.f);
    }
    EXPECT_FALSE(card->m_tweenAnimation.get()->isPlaying()) << "no free point";

    // Level 1 with a free point: the level-2 rifle still cannot be unlocked, and a tap does nothing.
    profile().AddStat(ExperienceType::Object, 1);
    card->SetItemData(rifle, 0, 0, 0, weapons, false);
    EXPECT_FALSE(card->m_tweenAnimation.get()->isPlaying());
    card->Click();
    EXPECT_FALSE(profile().IsUnlocked("rifle"));
    // A refused tap raises none of the watched events, not even the background change, so no other
    // card recolours and nothing is saved.
    EXPECT_TRUE(trace.empty());

    // Level 2: the card pulses, a tap unlocks it with one point.
    profile().AddExperience(ExperienceType::Object, 150, 999);  // crosses into level 2: one more free point
    // One point was added by hand and one came with the new level. The later counts build on this
    // 2: after the purchase, 1 is free and 1 is used.
    ASSERT_EQ(profile().GetFreeStats(ExperienceType::Object), 2);
    card->SetItemData(rifle, 0, 0, 0, weapons, false);
    EXPECT_TRUE(card->m_tweenAnimation.get()->isPlaying());
    // Goes through the button instead of calling Click directly, so the link the card makes
    // between the two is covered as well.
    card->m_equipButton.get()->Press();
    EXPECT_TRUE(profile().IsUnlocked("rifle"));
    EXPECT_EQ(profile().GetFreeStats(ExperienceType::Object), 1);
    EXPECT_EQ(profile().GetUsedStats(ExperienceType::Object), 1);
    // The pistol is in hand and the rifle is another kind: the change waits for the store, but the
    // unlock and the point are saved at once.
    EXPECT_EQ(trace, (std::vector<std::string>{EVENTS::ON_EQUIP_BACKGROUND, EVENTS::ON_PRE_EQUIP, EVENTS::SAVE,
                                               EVENTS::UNLOCK_ITEM}));
    // The unlock must already be stored here, because the second manager below reads the profile
    // back from the saved data.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(DatabaseManager::DATA_KEY));

    // Unlocked face: the "+" texts and the slider values.
    card->SetItemData(rifle, 0, 0, 0, weapons, true);
    EXPECT_FALSE(card->m_lockPanel.get()->activeSelf());
    EXPECT_EQ(card->m_dataLabels[0].Label.get()->text, "+30");
    EXPECT_EQ(card->m_dataLabels[1].Label.get()->text, "+8");
    EXPECT_FLOAT_EQ(card->m_dataLabels[0].Slider.get()->value(), 0.5f);
    EXPECT_FLOAT_EQ(card->m_dataLabels[1].Slider.get()->value(), 0.7f);
    EXPECT_EQ(card->m_nameLabel.get()->text, "Rifle");

    // Leaving the game now, before the store applies the equip, keeps what was bought.
    DatabaseManager* relaunched = NewManager("Relaunched");
    EXPECT_TRUE(relaunched->PlayerData().IsUnlocked("rifle"));
    EXPECT_EQ(relaunched->PlayerData().GetFreeStats(ExperienceType::Object), 1);
    EXPECT_EQ(relaunched->PlayerData().GetUsedStats(ExperienceType::Object), 1);
    EXPECT_EQ(relaunched->GetEquipedItem("Weapon"), db->GetItem("pistol")) << "the equip itself still waits";
}

// Pistol and Magnum share the Handgun animation, so changing between them needs no wait for the
// main view, and a skin needs none either. The third card is of another experience type, to show
// that a weapon tap leaves it alone.
TEST_F(StoreTest, SameKindWeaponsAndSkinsEquipAtOnceAndTheCardsRecolour) {
    GameObject* character = GameObject::Create("MenuCharacter");
    auto* inventory = character->AddComponent<Inventory>();
    // The Head slot is needed for the skin at the end of the test, whose single part is a head
    // item.
    inventory->m_equipmentSlots = {db->GetCategory("Head"), db->GetCategory("Weapon")};
    EquipableItemView* magnum = Card(ExperienceType::Object);
    EquipableItemView* pistol = Card(ExperienceType::Object);
    EquipableItemView* skin = Card(ExperienceType::Bot);
    ItemType* weapons = db->GetItemType("weapon");
    magnum->SetItemData(Item<WeaponItem>("pistol_b"), 0, 0, 0, weapons, true);
    pistol->SetItemData(Item<WeaponItem>("pistol"), 0, 0, 0, weapons, true);
    skin->SetItemData(Item<ItemCollection>("skin_b"), 0, 0, 0, db->GetItemType("skin"), true);
    // Reads the colour the card's background really shows, so the checks cover the result of the
    // event and not just that it was sent.
    auto colour = [](EquipableItemView* c) {
        return c->GetComponent<EquipableItemBackground>()->m_backgroundImage.get()->color;
    };
    const engine::Color active = pistol->GetComponent<EquipableItemBackground>()->m_activeColor;
    EXPECT_EQ(colour(pistol), active) << "the default weapon is the current one";
    // Taken before the weapon tap, so the later check compares the skin card with its own earlier
    // colour and depends on no particular colour.
    engine::Color skinBefore = colour(skin);

    trace.clear();
    magnum->Click();
    // ON_PRE_EQUIP is missing from this sequence, which is the sign that the weapon was equipped
    // directly and did not join the waiting list.
    EXPECT_EQ(trace, (std::vector<std::string>{EVENTS::ON_EQUIP_BACKGROUND, EVENTS::ON_EQUIP, EVENTS::EQUIP_ITEM,
                                               EVENTS::SAVE}));
    EXPECT_EQ(manager->GetEquipedItem("Weapon"), db->GetItem("pistol_b"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(DatabaseManager::DATA_KEY));
    EXPECT_EQ(colour(magnum), active);
    EXPECT_NE(colour(pistol), active);
    EXPECT_EQ(colour(skin), skinBefore) << "cards of the other type keep their colours";

    trace.clear();
    skin->Click();
    EXPECT_EQ(trace, (std::vector<std::string>{EVENTS::ON_EQUIP_BACKGROUND, EVENTS::ON_EQUIP, EVENTS::EQUIP_ITEM,
                                               EVENTS::SAVE}));
    EXPECT_EQ(profile().m_currentSkinId, "skin_b");
    // The inventory holds the skin's parts, not the skin itself: skin_b lists head_b for the Head
    // category, so that is what the slot must contain.
    EXPECT_EQ(inventory->GetEquipedItem(db->GetCategory("Head")), db->GetItem("head_b"));
}

// A weapon of another kind waits for the store's main view, but its card is the
// one shown as chosen from the tap on, also when the screen redraws its cards.
TEST_F(StoreTest, TheCardOfAWaitingWeaponIsTheHighlightedOne) {
    // This store is given no main view and the test never runs its check, so a weapon put on the
    // waiting list stays there until the end.
    auto* store = GameObject::Create("StoreMain")->AddComponent<StoreManager>();
    store->SetEnabled(false);  // listens from its next enabling, as when the scene wakes
    store->SetEnabled(true);
    rt.Step();
    ItemType* weapons = db->GetItemType("weapon");
    EquipableItemView* pistol = Card(ExperienceType::Object);
    EquipableItemView* rifle = Card(ExperienceType::Object);
    pistol->SetItemData(Item<WeaponItem>("pistol"), 0, 0, 0, weapons, true);
    rifle->SetItemData(Item<WeaponItem>("rifle"), 0, 0, 0, weapons, true);
    auto colour = [](EquipableItemView* c) {
        return c->GetComponent<EquipableItemBackground>()->m_backgroundImage.get()->color;
    };
    const engine::Color active = pistol->GetComponent<EquipableItemBackground>()->m_activeColor;
    // The pistol has to be highlighted first, otherwise the later checks could pass without the
    // highlight having moved.
    ASSERT_EQ(colour(pistol), active);

    rifle->Click();
    ASSERT_EQ(store->preEquip().size(), 1u) << "the rifle waits for the main view";
    EXPECT_EQ(colour(rifle), active);
    // The screen redraws its cards (as after an unlock): the choice stays on the rifle.
    pistol->SetItemData(Item<WeaponItem>("pistol"), 0, 0, 0, weapons, true);
    // The rifle is not equipped yet, so a card that compared itself with the equipped weapon alone
    // would lose its highlight at this redraw.
    rifle->SetItemData(Item<WeaponItem>("rifle"), 0, 0, 0, weapons, true);
    EXPECT_EQ(colour(rifle), active);
    EXPECT_NE(colour(pistol), active);
}

// Puts two items on the waiting list, brings the main view back and expects each to be applied in
// turn, followed by a single slider update.
TEST_F(StoreTest, DeferredEquipsAreAppliedInOrderByTheCheckRoutine) {
    auto [view, store, inventory] = StoreOnShownMainView();

    ItemType* weapons = db->GetItemType("weapon");
    EquipableItemView* rifle = Card(ExperienceType::Object);
    rifle->SetItemData(Item<WeaponItem>("rifle"), 0, 0, 0, weapons, true);
    rifle->Click();
    EquipableItemView* skin = Card(ExperienceType::Bot);
    skin->SetItemData(Item<ItemCollection>("skin_b"), 0, 0, 0, db->GetItemType("skin"), true);
    // The event is raised by hand because a tap on a skin card would equip it at once. This is how
    // the second entry gets onto the waiting list.
    EventHandler::ExecuteEvent<IEquipable*, ItemType*>(EVENTS::ON_PRE_EQUIP, Item<ItemCollection>("skin_b"),
                                                       db->GetItemType("skin"));
    ASSERT_EQ(store->preEquip().size(), 2u);
    EXPECT_EQ(manager->GetEquipedItem("Weapon"), db->GetItem("pistol")) << "deferred: still the pistol";

    trace.clear();
    // Being visible is not enough to start the check: the store reacts to the view coming in, so
    // it has to go out first.
    view->Hide();
    view->Show();
    rt.StepSeconds(0.3f);  // in again: the check waits 0.2 s, then applies
    rt.StepSeconds(0.3f);
    // Each waiting item causes these three events. Two items give six entries, and the slider
    // update sent once at the end makes seven.
    std::vector<std::string> one = {EVENTS::ON_EQUIP, EVENTS::EQUIP_ITEM, EVENTS::SAVE};
    std::vector<std::string> expected = one;
    expected.insert(expected.end(), one.begin(), one.end());
    expected.push_back(EVENTS::FORCED_UPDATE_EXP_SLIDERS);
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(store->preEquip().empty());
    EXPECT_EQ(manager->GetEquipedItem("Weapon"), db->GetItem("rifle"));
    // The weapon's id is also stored under a key of its own, next to the profile data.
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_weaponId"), "rifle");

    // An empty list: only the slider update.
    trace.clear();
    // Started directly here, without hiding and showing the view. The step of 0.3 s covers the 0.2
    // s wait.
    store->RunCheck();
    rt.StepSeconds(0.3f);
    EXPECT_EQ(trace, (std::vector<std::string>{EVENTS::FORCED_UPDATE_EXP_SLIDERS}));
}

// The last tap in a category is what the hero gets: a weapon waiting for the
// main view gives way to a later equip of that category, and one still waiting
// when Play is pressed is applied (and saved) before the match loads.
TEST_F(StoreTest, TheLastTapWinsAndAWaitingWeaponGoesIntoTheMatch) {
    auto [view, store, inventory] = StoreOnShownMainView();
    ItemType* weapons = db->GetItemType("weapon");
    EquipableItemView* pistol = Card(ExperienceType::Object);
    EquipableItemView* rifle = Card(ExperienceType::Object);
    pistol->SetItemData(Item<WeaponItem>("pistol"), 0, 0, 0, weapons, true);
    rifle->SetItemData(Item<WeaponItem>("rifle"), 0, 0, 0, weapons, true);

    // The rifle waits; the pistol (the kind in hand) equips at once and the rifle no longer waits.
    rifle->Click();
    ASSERT_EQ(store->preEquip().size(), 1u);
    // An equip that takes effect at once must also remove the waiting weapon of the same category.
    // If the rifle stayed on the list, the next return to the main view would replace the pistol
    // that was tapped last.
    pistol->Click();
    EXPECT_TRUE(store->preEquip().empty());
    view->Hide();
    view->Show();
    rt.StepSeconds(0.6f);  // back on the main view: nothing is left to apply
    EXPECT_EQ(manager->GetEquipedItem("Weapon"), db->GetItem("pistol"));
    // The profile and the character are checked separately, since the equipped id and the item in
    // the slot are held in two places.
    EXPECT_EQ(inventory->GetEquipedItem(db->GetCategory("Weapon")), db->GetItem("pistol"));

    // Play while the rifle waits on the weapons screen.
    rifle->Click();
    trace.clear();
    // No frame is stepped between this event and the checks, so the equip and the save must both
    // finish inside the call. A routine that waited would come too late for the match.
    EventHandler::ExecuteEvent(EVENTS::LoadGameScene);
    // The same three events as for an item applied on the main view, but without the slider update
    // that closes the normal check.
    EXPECT_EQ(trace, (std::vector<std::string>{EVENTS::ON_EQUIP, EVENTS::EQUIP_ITEM, EVENTS::SAVE}));
    EXPECT_TRUE(store->preEquip().empty());
    EXPECT_EQ(NewManager("GameScene")->GetEquipedItem("Weapon"), db->GetItem("rifle"))
        << "the match's profile is read from what was saved";
}

// Three slider completions make one round, and a round opens at most one screen. Twelve are sent
// in all: the first three lead to weapons, the next three to skins and the last six to nothing.
TEST_F(StoreTest, TheFreeStatCheckLeadsToEachScreenOncePerLoad) {
    GameObject* main = GameObject::Create("StoreMain");
    auto* store = main->AddComponent<StoreManager>();
    // One free point of each kind, so both screens have a reason to open and their order can be
    // seen.
    profile().AddStat(ExperienceType::Object, 1);
    profile().AddStat(ExperienceType::Bot, 1);
    auto complete = [] {
        // The same type is sent every time, so it is the number of completions that fills a round,
        // not one from each kind of slider.
        EventHandler::ExecuteEvent(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, ExperienceType::Account);
    };
    auto sent = [] { return engine::ui::UIMessenger::history(); };

    complete();
    complete();
    EXPECT_TRUE(sent().empty()) << "two of three sliders";
    complete();
    EXPECT_EQ(sent(), (std::vector<std::string>{"GoToWeapons"})) << "weapons first";
    for (int i = 0; i < 3; ++i) complete();
    EXPECT_EQ(sent(), (std::vector<std::string>{"GoToWeapons", "GoToSkins"}));
    for (int i = 0; i < 6; ++i) complete();
    EXPECT_EQ(sent().size(), 2u) << "each screen once per menu load";
    EXPECT_TRUE(store->weaponsFreeStatsShowed());
    EXPECT_TRUE(store->skillsFreeStatsShowed());
}

// The menu slider walks level by level from the last value it showed to the profile's.
TEST_F(StoreTest, MenuSliderAnimatesSegmentBySegmentAndStoresWhereItEnded) {
    // 80 lies in level 1 and the 260 added below reaches level 3, so the slider has to cross two
    // level borders.
    engine::PlayerPrefs::SetFloat("m_lastAnimatedValueBotSlider", 80.f);
    profile().AddExperience(ExperienceType::Bot, 260, 999);
    auto* widget = GameObject::Create("Bar")->AddComponent<engine::ui::Slider>();
    GameObject* label = GameObject::Create("Level");
    auto* levelLabel = label->AddComponent<engine::ui::Text>();
    auto* expLabel = GameObject::Create("Exp")->AddComponent<engine::ui::Text>();
    // Fields must be authored before the component wakes: build it on an inactive object.
    GameObject* holder = GameObject::Create("BotSlider");
    holder->SetActive(false);
    auto* exp = holder->AddComponent<ExperienceSlider>();
    exp->m_slider = engine::Ref<engine::ui::Slider>(widget);
    exp->m_levelLabel = engine::Ref<engine::ui::Text>(levelLabel);
    exp->m_currentExpLabel = engine::Ref<engine::ui::Text>(expLabel);
    exp->m_type = ExperienceType::Bot;
    exp->m_isMenu = true;
    std::vector<ExperienceSlider::Segment> segments;
    std::vector<float> times;
    // Records each segment along with the time it began, which lets the pause between segments be
    // measured later.
    exp->onSegment = [&](const ExperienceSlider::Segment& s) {
        segments.push_back(s);
        times.push_back(engine::Time::time());
    };
    // Waking reads the stored value, so the preference and the fields above must be in place
    // before this line.
    holder->SetActive(true);
    EXPECT_EQ(levelLabel->text, "1") << "shows the last value at once";
    EXPECT_EQ(widget->value(), 80.f);

    EventHandler::ExecuteEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS);
    // Five frames are enough to show that the request alone starts nothing while the level has not
    // been reported as loaded.
    rt.Step(5);
    EXPECT_TRUE(segments.empty()) << "waits for the level to be loaded";
    EventHandler::ExecuteEvent(EVENTS::ON_LEVEL_LOADED);
    rt.Step();
    EventHandler::ExecuteEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS);  // ignored while it runs
    // The limit of 600 frames keeps a slider that does not finish from hanging the test.
    rt.StepUntil([&] { return !exp->isAnimating(); }, 600);
    ASSERT_EQ(segments.size(), 3u);
    // The columns are min, max, from, to and level. The walk from 80 to 260 is cut at 100 and 250,
    // so each segment starts where the one before it ended.
    const float expected[3][5] = {{0, 99, 80, 100, 1}, {100, 249, 100, 250, 2}, {250, 999, 250, 260, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(segments[i].min, expected[i][0]) << i;
        EXPECT_EQ(segments[i].max, expected[i][1]) << i;
        EXPECT_EQ(segments[i].from, expected[i][2]) << i;
        EXPECT_EQ(segments[i].to, expected[i][3]) << i;
        EXPECT_EQ(segments[i].level, static_cast<int>(expected[i][4])) << i;
    }
    EXPECT_NEAR(times[1] - times[0], 1.2f, 0.1f) << "1 s of value and 0.2 s of pulse";
    // Two updates were requested but the second fell within a running animation, so just one
    // completion may be reported. A second would upset the store's count of three per round.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE), 1);
    // The stored value moves to 260, so the next update starts from there and the walk is not
    // played again.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("m_lastAnimatedValueBotSlider"), 260.f);
    EXPECT_EQ(levelLabel->text, "3");
    EXPECT_EQ(expLabel->text, "260/999") << "ends on the real figure, not a frame short";

    // Nothing changed since: the completion comes 0.25 s later without a segment.
    trace.clear();
    float start = engine::Time::time();
    EventHandler::ExecuteEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS);
    // Completion still has to be sent when nothing changed, since the store waits for three of
    // them before it looks at the free points.
    rt.StepUntil([&] { return std::count(trace.begin(), trace.end(), EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE) > 0; },
                 100);
    EXPECT_NEAR(engine::Time::time() - start, 0.25f, 0.05f);
    EXPECT_EQ(segments.size(), 3u);
}

}  // namespace

namespace {

// The HUD's bars follow the player's gains at once; the account bar follows gains of every kind.
TEST_F(StoreTest, HudSlidersFollowThePlayersGainsOnly) {
    // Waking is held back until the end of the block, so the references and the type set in the
    // lambda are there when the bars wake.
    engine::Runtime::Get().BeginDeferredAwake();
    auto bar = [](ExperienceType type) {
        auto* slider = GameObject::Create("Bar")->AddComponent<engine::ui::Slider>();
        auto* exp = GameObject::Create(std::string("Hud") + std::to_string(static_cast<int>(type)))
                        ->AddComponent<ExperienceSlider>();
        exp->m_slider = engine::Ref<engine::ui::Slider>(slider);
        exp->m_levelLabel =
            engine::Ref<engine::ui::Text>(GameObject::Create("Level")->AddComponent<engine::ui::Text>());
        exp->m_type = type;
        return exp;
    };
    ExperienceSlider* account = bar(ExperienceType::Account);
    ExperienceSlider* object = bar(ExperienceType::Object);
    engine::Runtime::Get().EndDeferredAwake();
    const std::string me = manager->Username().Value();
    // Adds the gain to the profile first; the events that follow announce it. The account bar
    // stays at 0 after the event naming Ace although the profile has already grown, so the name in
    // the event decides whether it redraws.
    manager->AddExperience(ExperienceType::Bot, 120);
    EventHandler::ExecuteEvent<ExperienceType, int, std::string>(EVENTS::GET_EXP_EVENT, ExperienceType::Bot, 120,
                                                                 "Ace");
    EXPECT_EQ(account->m_slider.get()->value(), 0.f) << "a bot's gain";
    EventHandler::ExecuteEvent<ExperienceType, int, std::string>(EVENTS::GET_EXP_EVENT, ExperienceType::Bot, 120, me);
    // The gain was of the Bot kind, yet the account bar shows all 120 of it. That lies in the
    // range starting at 100, hence level 2 below.
    EXPECT_EQ(account->m_slider.get()->value(), 120.f);
    EXPECT_EQ(account->m_slider.get()->maxValue, 250.f) << "the HUD shows the end of the range";
    EXPECT_EQ(account->m_levelLabel.get()->text, "2");
    EXPECT_EQ(object->m_slider.get()->value(), 0.f) << "another kind leaves the object bar alone";
}

}  // namespace
