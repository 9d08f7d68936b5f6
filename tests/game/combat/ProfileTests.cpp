/*
 * Exercises the saved player profile from first run to repair. NewManager creates a
 * DatabaseManager that reads the profile and name from PlayerPrefs, or starts from the content in
 * kProfileContent; the tests then change the profile directly, through the manager or by events,
 * and compare it in memory with the text stored under "DATA". A scene change is played by
 * destroying the manager, stepping the runtime and making a new one, so stored settings are what
 * links the two. Tests that look at files call UseFolder first and find them in dir.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/LevelBasedActivation.h"
#include "game/progression/PlayerNameInput.h"
#include "game/progression/PlayerSessionDataManager.h"
#include "support/game/ProgressionFixture.h"

#include "game/combat/HitPoint.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A default skin with an empty body part, a pistol and a rifle; six Account
// levels of 100 each up to 600, and a default player name of our own.
const char* kProfileContent = R"({"items": [
    {"kind": "part", "id": "head_a", "name": "Helmet", "type": "head"},
    {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100,
     "parts": [{"category": "Head", "item": "head_a"}, {"category": "Body", "item": null}]},
    {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"},
    {"kind": "weapon", "id": "rifle", "name": "Rifle", "type": "weapon", "index": 1, "animation": "Infantry", "magazine": 12, "reloadTime": 1, "ammo": "Light"}
  ],
  "experienceTables": [
    {"type": "Object", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
    {"type": "Bot", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
    {"type": "Account", "max": 600, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 200}, {"from": 200, "to": 300},
                                               {"from": 300, "to": 400}, {"from": 400, "to": 500}, {"from": 500, "to": 600}]}
  ],
  "defaultPlayerName": "Rookie"})";

// Loads the same small content before each test, so item ids, level limits and the default name
// used below all come from kProfileContent.
class ProfileTest : public game::testing::ProgressionTest {
protected:
    void SetUp() override { UseDatabase(kProfileContent); }
    // For the tests that read or write real files. It has to come before the first manager, which
    // reads its profile when it is created.
    void UseFolder() { UsePrivateFolder("profile"); }
};

// Compared as text, so member order and the lack of spaces count. m_items and m_categories are
// paired by index: "Body" at 1 has the empty entry at 1. The rifle is in the content but does not
// belong to the starting profile.
const char* kFirstRunText =
    R"({"m_items":["head_a","","pistol"],"m_categories":["Head","Body","Weapon"],"m_experiences":[],)"
    R"("m_freeStats":[],"m_usedStats":[],"m_unlockedItems":["skin_a","pistol"],"m_currentSkinId":"skin_a"})";

// Keeps the pointer it was given, so the test can tell the manager's own profile from an equal
// copy.
struct LoadListener {
    int calls = 0;
    PlayerData* data = nullptr;
    void OnLoad(PlayerData* d) {
        ++calls;
        data = d;
    }
};

TEST_F(ProfileTest, FirstRunStartsFromTheDefaultsAndSavesInTheStoredForm) {
    LoadListener listener;
    // Registered before the manager exists, because the event is raised while NewManager runs; a
    // later listener would miss it.
    EventHandler::RegisterEvent(EVENTS::ON_LOAD_PLAYER_DATA, &listener, &LoadListener::OnLoad);
    DatabaseManager* manager = NewManager();
    PlayerData& data = manager->PlayerData();
    EXPECT_EQ(data.m_items, (std::vector<std::string>{"head_a", "", "pistol"})) << "an empty part gives an empty entry";
    EXPECT_EQ(data.m_categories, (std::vector<std::string>{"Head", "Body", "Weapon"}));
    EXPECT_EQ(data.m_unlockedItems, (std::vector<std::string>{"skin_a", "pistol"}));
    EXPECT_EQ(data.m_currentSkinId, "skin_a");
    EXPECT_TRUE(data.m_experiences.empty() && data.m_freeStats.empty() && data.m_usedStats.empty());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.data, &data);
    EXPECT_EQ(manager->Username().Value(), "Rookie");
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Rookie");
    EXPECT_FALSE(PlayerPrefs::HasKey("DATA")) << "the new profile waits for the first save";

    // Sent with no arguments; the manager hears it and writes the profile, which until now was
    // only in memory.
    EventHandler::ExecuteEvent(EVENTS::SAVE);
    EXPECT_EQ(PlayerPrefs::GetString("DATA"), kFirstRunText);
}

TEST_F(ProfileTest, SavedProfileLoadsBackUnchangedInTheNextScene) {
    UseFolder();
    DatabaseManager* first = NewManager();
    PlayerData& data = first->PlayerData();
    data.UnequipCategory("Head");
    // One entry per category, so the rifle takes the pistol's place at index 2 and the list
    // becomes "", "", "rifle".
    data.AddItem("Weapon", "rifle");
    data.UnlockItem("rifle");
    // 120 lies in the 100 to 250 band, level 2, which earns the one stat point that UseStat spends
    // next.
    first->AddExperience(ExperienceType::Bot, 120);
    data.UseStat(ExperienceType::Bot, 1);
    first->Save();
    // A copy, since data refers into the first manager, which is about to be destroyed.
    PlayerData saved = data;
    std::string text = PlayerPrefs::GetString("DATA");
    engine::Destroy(first->gameObject());
    rt.Step();

    // A new scene, and even a new process: read the settings file again.
    PlayerPrefs::UseMemoryOnly();
    // The second manager can get its values only from what Save left in the folder, so this covers
    // the file as well as the text form.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    DatabaseManager* second = NewManager();
    EXPECT_EQ(second->PlayerData(), saved);
    EXPECT_EQ(second->PlayerData().m_items, (std::vector<std::string>{"", "", "rifle"})) << "empty entries stay";
    // Saving what was just loaded has to give the same text, or profiles would drift a little with
    // every scene.
    second->Save();
    EXPECT_EQ(PlayerPrefs::GetString("DATA"), text);
}

TEST_F(ProfileTest, StoredFormReadsMissingListsAsEmptyAndKindsAsIntegers) {
    auto data = PlayerData::FromJson(R"({"m_currentSkinId":"x","m_experiences":[{"type":2,"count":7}]})");
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->m_items.empty() && data->m_categories.empty() && data->m_unlockedItems.empty());
    EXPECT_EQ(data->m_experiences, (std::vector<PlayerExperience>{{ExperienceType::Bot, 7}}));
    // Lists missing from the input are written as empty lists, so the stored form has the same
    // members whatever was read.
    EXPECT_EQ(data->ToJson(),
              R"({"m_items":[],"m_categories":[],"m_experiences":[{"type":2,"count":7}],"m_freeStats":[],)"
              R"("m_usedStats":[],"m_unlockedItems":[],"m_currentSkinId":"x"})");
}

TEST_F(ProfileTest, ItemEntriesKeepTheirPlaces) {
    PlayerData data;
    data.AddItem("Head", "h1");
    data.AddItem("Weapon", "w1");
    // The second "Head" replaces "h1" at index 0 instead of adding an entry, which keeps "w1"
    // paired with "Weapon".
    data.AddItem("Head", "h2");
    data.AddItem("Body", "");
    EXPECT_EQ(data.m_categories, (std::vector<std::string>{"Head", "Weapon", "Body"}));
    EXPECT_EQ(data.m_items, (std::vector<std::string>{"h2", "w1", ""}));
    // Unequipping blanks the item and keeps the category. Removing the entry would shift the ones
    // behind it and break the pairing by index.
    data.UnequipCategory("Weapon");
    // A category without an entry is ignored and none is made, hence the count of 3 below.
    data.UnequipCategory("Legs");
    EXPECT_EQ(data.m_items, (std::vector<std::string>{"h2", "", ""}));
    // An empty string means the category is known with nothing in it; nullopt means there is no
    // such category.
    EXPECT_EQ(data.GetItem("Weapon"), std::optional<std::string>(""));
    EXPECT_EQ(data.GetItem("Legs"), std::nullopt);
    EXPECT_EQ(data.ItemCount(), 3);
}

TEST_F(ProfileTest, TryGetItemResolvesEntriesThroughTheDatabase) {
    DatabaseManager* manager = NewManager();
    PlayerData& data = manager->PlayerData();
    // Goes behind the three default entries, at index 3. Neither the category nor the item id is
    // in the content.
    data.AddItem("Retired", "gone");
    IItemCategory* category = nullptr;
    IInventoryItem* item = nullptr;
    // Both ends: one before the first entry and one past the last, which is 4 here.
    for (int outside : {-1, data.ItemCount()}) {
        EXPECT_FALSE(data.TryGetItem(outside, category, item));
        EXPECT_EQ(category, nullptr);
        EXPECT_EQ(item, nullptr);
    }
    ASSERT_TRUE(data.TryGetItem(0, category, item));
    // Compared as interface pointers, the form TryGetItem hands out; a cast from the concrete
    // class may change the address.
    EXPECT_EQ(category, static_cast<IItemCategory*>(db->GetCategory("Head")));
    EXPECT_EQ(item, static_cast<IInventoryItem*>(db->GetItem("head_a")));
    // True only says that the index has an entry. Callers still have to check both pointers, as
    // this case and the next show.
    ASSERT_TRUE(data.TryGetItem(1, category, item));
    EXPECT_EQ(item, nullptr) << "an empty entry";
    ASSERT_TRUE(data.TryGetItem(3, category, item));
    EXPECT_EQ(category, nullptr) << "ids the database no longer has resolve to nothing";
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(manager->GetEquipedItem("Weapon"), db->GetItem("pistol"));
    EXPECT_EQ(manager->GetEquipedItem("Body"), nullptr);
    EXPECT_EQ(manager->GetEquipedItem("Retired"), nullptr);
}

TEST_F(ProfileTest, EquipEventsChangeTheProfileInMemoryOnly) {
    DatabaseManager* manager = NewManager();
    uint64_t saves = PlayerPrefs::saveCount();
    ItemCategory* weapon = db->GetCategory("Weapon");
    // The argument types are spelled out because deduction would give the concrete class for the
    // item and the type of nullptr for the unequip call, not the interface pointers the event is
    // declared with here.
    EventHandler::ExecuteEvent<IItemCategory*, IInventoryItem*>(EVENTS::ON_EQUIP_ITEM, weapon, db->GetItem("rifle"));
    EXPECT_EQ(manager->PlayerData().GetItem("Weapon"), std::optional<std::string>("rifle"));
    EventHandler::ExecuteEvent<IItemCategory*, IInventoryItem*>(EVENTS::ON_UNEQUIP_ITEM, weapon, nullptr);
    EXPECT_EQ(manager->PlayerData().GetItem("Weapon"), std::optional<std::string>(""));
    // The counter is compared with its value after the manager was created, so saves made during
    // start-up do not matter.
    EXPECT_EQ(PlayerPrefs::saveCount(), saves);
    engine::Destroy(manager->gameObject());
    rt.Step();
    EXPECT_EQ(EventHandler::GlobalHandlerCount(EVENTS::SAVE), 0u) << "handlers go with the manager";
    EXPECT_EQ(EventHandler::GlobalHandlerCount(EVENTS::ON_EQUIP_ITEM), 0u);
}

TEST_F(ProfileTest, ExperienceIsCappedAndEveryLevelGivesAStatPoint) {
    DatabaseManager* manager = NewManager();
    PlayerData& data = manager->PlayerData();
    // Called on the profile itself, the cap is the last argument: 990 + 50 would be 1040 and stops
    // at 999. The manager takes the cap from the table instead, one below its max.
    data.AddExperience(ExperienceType::Object, 990, 999);
    data.AddExperience(ExperienceType::Object, 50, 999);
    EXPECT_EQ(data.GetExperience(ExperienceType::Object), 999.f);

    uint64_t saves = PlayerPrefs::saveCount();
    manager->AddExperience(ExperienceType::Bot, 260);  // level 1 -> 3
    EXPECT_EQ(data.GetExperience(ExperienceType::Bot), 260.f);
    // One point per level gained: 260 passes 100 and 250 in the Bot table, so two points. For the
    // account the limits are 100 and 200, which gives two as well.
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Bot), 2);
    EXPECT_EQ(data.GetExperience(ExperienceType::Account), 260.f) << "the same gain counts for the account";
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Account), 2);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1) << "saved once";
    // 260 + 900 is 1160 for both kinds. Bot stops at 999 and stays on level 3, so it earns no
    // further point; Account stops at 599, level 6, for five points in total.
    manager->AddExperience(ExperienceType::Bot, 900);
    EXPECT_EQ(data.GetExperience(ExperienceType::Bot), 999.f);
    EXPECT_EQ(data.GetExperience(ExperienceType::Account), 599.f) << "each kind up to its own table's cap";
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Account), 5);

    // Spending moves a point from the free count to the used one: 2 free become 1 free and 1 used.
    // A kind that never spent one reads as 0.
    data.UseStat(ExperienceType::Bot, 1);
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Bot), 1);
    EXPECT_EQ(data.GetUsedStats(ExperienceType::Bot), 1);
    EXPECT_EQ(data.GetUsedStats(ExperienceType::Object), 0);

    // Asking for a kind never gained adds an entry of 0, which the next save writes.
    EXPECT_EQ(data.GetExperience(ExperienceType::None), 0.f);
    manager->Save();
    EXPECT_NE(PlayerPrefs::GetString("DATA").find(R"({"type":0,"count":0})"), std::string::npos);
}

TEST_F(ProfileTest, OnlyThePlayersOwnGainsReachTheProfile) {
    DatabaseManager* manager = NewManager();
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<PlayerSessionDataManager>();
    // The last argument names who earned the gain and is compared with case: "Rookie" counts,
    // "rookie" and "Ace" do not. Bot therefore ends at 30 and not 60, and the account gets the
    // same 30.
    EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType::Bot, 30, std::string("Rookie"));
    EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType::Bot, 30, std::string("rookie"));
    EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType::Object, 30, std::string("Ace"));
    EXPECT_EQ(manager->PlayerData().GetExperience(ExperienceType::Bot), 30.f);
    EXPECT_EQ(manager->PlayerData().GetExperience(ExperienceType::Object), 0.f);
    EXPECT_EQ(manager->PlayerData().GetExperience(ExperienceType::Account), 30.f);
}

// Keeps every value in order, so the test sees repeated or extra announcements and not just the
// last one.
struct HpListener {
    std::vector<MinMaxStruct> seen;
    void OnHp(MinMaxStruct value) { seen.push_back(value); }
};

TEST_F(ProfileTest, PlayersHealthIsMirroredForTheHud) {
    HpListener listener;
    // Listening before the session manager is added. The single entry expected in seen therefore
    // also shows that the starting zeros are not announced.
    EventHandler::RegisterEvent(EVENTS::ON_CHANGE_PLAYER_HP_SLIDER, &listener, &HpListener::OnHp);
    GameObject* player = GameObject::Create("Player");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(player->transform(), false);
    // Sits on a child, so the session manager on the root has to find it further down, and is
    // added first so that it is there to be found.
    auto* health = body->AddComponent<TopDownShooter::HitPoint>();
    health->MaxHitPoint = 120.f;
    auto* session = player->AddComponent<PlayerSessionDataManager>();
    EXPECT_EQ(session->CurrentHp().Value(), (MinMaxStruct{0, 0, 0})) << "all zero until the health speaks";
    health->OnChangeHitPoint.Invoke(MinMaxStruct{0.f, 120.f, 75.f});
    EXPECT_EQ(session->CurrentHp().Value(), (MinMaxStruct{0.f, 120.f, 75.f}));
    EXPECT_EQ(listener.seen, (std::vector<MinMaxStruct>{{0.f, 120.f, 75.f}}));
    // Only the component goes; the health object lives on, so its listener list can still be
    // looked at. A subscription left behind would call into a destroyed component.
    engine::Destroy(session);
    rt.Step();
    EXPECT_EQ(health->OnChangeHitPoint.size(), 0u) << "unsubscribed on destruction";
}

TEST_F(ProfileTest, NameChangesPersistAndSave) {
    DatabaseManager* manager = NewManager();
    uint64_t saves = PlayerPrefs::saveCount();
    manager->ChangePlayerName("Zoë");
    EXPECT_EQ(manager->Username().Value(), "Zoë");
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Zoë");
    EXPECT_TRUE(PlayerPrefs::HasKey("DATA"));
    // More saves than before, without fixing how many: the name has its own key beside the
    // profile's.
    EXPECT_GT(PlayerPrefs::saveCount(), saves);
    engine::Destroy(manager->gameObject());
    rt.Step();
    // A new manager prefers the stored name to the content's "Rookie", and the two-byte letter
    // survives the way through the settings.
    EXPECT_EQ(NewManager()->Username().Value(), "Zoë");
}

TEST_F(ProfileTest, NameFieldShowsTheNameAndNeverStoresAnEmptyOne) {
    DatabaseManager* manager = NewManager();
    manager->ChangePlayerName("Ace");
    GameObject* go = GameObject::Create("NameField");
    auto* field = go->AddComponent<engine::ui::InputField>();
    auto* nameInput = go->AddComponent<PlayerNameInput>();
    int notified = 0;
    // Attached before the first step, so the count of 1 checked later also shows that filling in
    // "Ace" raises no event.
    field->onValueChanged.AddListener([&](const std::string&) { ++notified; });
    // Wired as a scene would do it: the end of an edit hands the field's text to ChangeName.
    field->onEndEdit.AddListener([nameInput](const std::string& text) { nameInput->ChangeName(text); });
    rt.Step();
    EXPECT_EQ(field->text(), "Ace");

    field->SetText("");
    field->onEndEdit.Invoke(field->text());
    // The fallback is "Player", not the content's default name "Rookie", and it goes to the field,
    // the manager and the settings alike.
    EXPECT_EQ(field->text(), "Player");
    EXPECT_EQ(manager->Username().Value(), "Player");
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Player");
    EXPECT_EQ(notified, 1) << "only the player's own edit notifies; putting \"Player\" back does not";

    // Called without touching the field, so a difference between field and name can show.
    nameInput->ChangeName("Zed");
    EXPECT_EQ(manager->Username().Value(), "Zed");
    EXPECT_EQ(field->text(), "Player") << "a non-empty name leaves the field as the player typed it";
}

TEST_F(ProfileTest, UnreadableStoredProfileIsKeptAsideAndANewOneStarts) {
    UseFolder();
    const std::string unreadable[] = {
        "{\"m_items\": [\"head_a\"",                                      // cut short
        "[1, 2, 3]",                                                      // not an object
        "[" + std::string(100000, '[') + std::string(100000, ']') + "]",  // nested past any profile
        R"(not json at all)",
    };
    for (const std::string& text : unreadable) {
        PlayerPrefs::SetString("DATA", text);
        // Emptied for each row; otherwise the report from an earlier row would satisfy the check
        // below.
        rt.log().Clear();
        DatabaseManager* manager = NewManager();
        EXPECT_EQ(manager->PlayerData().ToJson(), kFirstRunText) << text;
        // The copy is kept beside the settings file, whatever the next save writes.
        bool found = false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // rfind at position 0 tests for a prefix. Copies from earlier rows stay in the folder,
            // so any file with this prefix may be the one that holds this row's text.
            if (entry.path().filename().string().rfind("DATA.unreadable", 0) != 0) continue;
            std::ifstream in(entry.path());
            found = found || std::string(std::istreambuf_iterator<char>(in), {}) == text;
        }
        EXPECT_TRUE(found) << text;
        bool reported = false;
        for (const auto& line : rt.log().texts())
            reported = reported || line.find("the stored profile (\"DATA\") could not be read") != std::string::npos;
        EXPECT_TRUE(reported) << text;
        manager->Save();
        engine::Destroy(manager->gameObject());
        rt.Step();
    }
}

// "DATA" holding an object or a number (a hand-edited or foreign settings
// file) is kept aside as it stands before the next save replaces it.
TEST_F(ProfileTest, StoredProfileThatIsNotTextIsKeptAside) {
    UseFolder();
    const std::string values[] = {R"({"m_items":["head_a"],"m_categories":["Head"]})", "42"};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // Leaves the folder before emptying it, so the store is not working on files that are
        // being replaced, and Open then has to read the hand-written settings.json.
        PlayerPrefs::UseMemoryOnly();
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(dir / "settings.json") << R"({"DATA":)" << value << "}"; }
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        DatabaseManager* manager = NewManager();
        EXPECT_EQ(manager->PlayerData().ToJson(), kFirstRunText);
        manager->Save();
        // The folder was emptied for this value, so the copy has the plain name. It holds the
        // value as it stood in the file: 42 without quotes.
        std::ifstream in(dir / "DATA.unreadable");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), value);
        engine::Destroy(manager->gameObject());
        rt.Step();
    }
}

// One bad entry costs only itself: the rest of the progress loads, each
// dropped entry is named in a warning, and the original text is kept aside.
TEST_F(ProfileTest, DamagedEntriesAreDroppedOneByOneAndTheRestLoads) {
    struct Case {
        const char* text;
        const char* expected;            // the profile as read, in its stored form
        std::vector<std::string> named;  // what the warnings name
    };
    // Indexes in the warnings are places in the stored lists, before anything is dropped. Four
    // items against three categories lose item 3. A category listed twice keeps its first item, so
    // "Weapon" stays "pistol". A member of the wrong type costs only itself: with m_items 5, the
    // experience of 7 still loads. Missing members stay empty and are not filled from the
    // first-run defaults.
    const Case cases[] = {
        {R"({"m_experiences":[{"type":2,"count":700},{"type":9,"count":5},{"type":3,"count":650}]})",
         R"({"m_items":[],"m_categories":[],"m_experiences":[{"type":2,"count":700},{"type":3,"count":650}],"m_freeStats":[],"m_usedStats":[],"m_unlockedItems":[],"m_currentSkinId":""})",
         {"m_experiences[1] (unknown experience type 9)"}},
        {R"({"m_experiences":[{"type":1,"count":-1000},{"type":2,"count":-2147483648},{"type":3,"count":40}],"m_freeStats":[{"type":3,"count":-5}]})",
         R"({"m_items":[],"m_categories":[],"m_experiences":[{"type":3,"count":40}],"m_freeStats":[],"m_usedStats":[],"m_unlockedItems":[],"m_currentSkinId":""})",
         {"m_experiences[0] (count -1000", "m_experiences[1] (count -2147483648", "m_freeStats[0] (count -5"}},
        {R"({"m_items":["head_a","","pistol","rifle"],"m_categories":["Head","Body","Weapon"],"m_unlockedItems":["pistol"]})",
         R"({"m_items":["head_a","","pistol"],"m_categories":["Head","Body","Weapon"],"m_experiences":[],"m_freeStats":[],"m_usedStats":[],"m_unlockedItems":["pistol"],"m_currentSkinId":""})",
         {"m_items[3..] (1 entries without a category)"}},
        {R"({"m_items":["head_a","pistol","rifle"],"m_categories":["Head","Weapon","Weapon"],"m_unlockedItems":["pistol","pistol",7]})",
         R"({"m_items":["head_a","pistol"],"m_categories":["Head","Weapon"],"m_experiences":[],"m_freeStats":[],"m_usedStats":[],"m_unlockedItems":["pistol"],"m_currentSkinId":""})",
         {"m_categories[2] (category \"Weapon\" is listed twice)", "m_unlockedItems[1]", "m_unlockedItems[2]"}},
        {R"({"m_items":5,"m_experiences":[{"type":2,"count":7}],"m_currentSkinId":12})",
         R"({"m_items":[],"m_categories":[],"m_experiences":[{"type":2,"count":7}],"m_freeStats":[],"m_usedStats":[],"m_unlockedItems":[],"m_currentSkinId":""})",
         {"m_items (5 is not a list)", "m_currentSkinId (12 is not an id)"}},
    };
    UseFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the previous row's copies but not the settings, so the plain copy name is free
        // again for this row.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "settings.json") fs::remove(entry.path());
        PlayerPrefs::SetString("DATA", c.text);
        rt.log().Clear();
        DatabaseManager* manager = NewManager();
        EXPECT_EQ(manager->PlayerData().ToJson(), c.expected);
        std::vector<std::string> warnings;
        for (const auto& line : rt.log().lines())
            if (line.level == engine::LogLevel::Warning && line.text.find("left out") != std::string::npos)
                warnings.push_back(line.text);
        // Equal counts and a match for each name: every loss has its warning, and nothing else is
        // reported as left out.
        EXPECT_EQ(warnings.size(), c.named.size());
        for (const std::string& name : c.named) {
            bool found = false;
            for (const std::string& w : warnings) found = found || w.find(name) != std::string::npos;
            EXPECT_TRUE(found) << "no warning names " << name;
        }
        std::ifstream in(dir / "DATA.before-repair");
        // The copy is the text before the repair, including the entries that were dropped.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        engine::Destroy(manager->gameObject());
        rt.Step();
        // The next scene's manager reads the repaired profile: no second warning, no second copy.
        rt.log().Clear();
        DatabaseManager* next = NewManager();
        // Equal to the first result, so the repair is stable: reading a repaired profile drops
        // nothing more.
        EXPECT_EQ(next->PlayerData().ToJson(), c.expected);
        EXPECT_FALSE(rt.log().Contains("left out")) << "warned once";
        for (const std::string& line : rt.log().texts()) EXPECT_EQ(line.find("left out"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(dir / "DATA.before-repair.1"));
        engine::Destroy(next->gameObject());
        rt.Step();
    }
}

TEST_F(ProfileTest, CountsNeverWrapAndExperienceNeverGoesBelowNothing) {
    PlayerData data;
    data.AddStat(ExperienceType::Bot, std::numeric_limits<int>::max());
    // The sum would not fit an int and would turn negative; the count stays at the maximum.
    data.AddStat(ExperienceType::Bot, 5);
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Bot), std::numeric_limits<int>::max());
    // Written straight into the list, as a full used count is out of reach through UseStat within
    // a test.
    data.m_usedStats.push_back({ExperienceType::Bot, std::numeric_limits<int>::max()});
    // The free point is still taken although the used count has no room left: free drops to the
    // maximum minus 1.
    data.UseStat(ExperienceType::Bot, 1);
    EXPECT_EQ(data.GetUsedStats(ExperienceType::Bot), std::numeric_limits<int>::max());
    EXPECT_EQ(data.GetFreeStats(ExperienceType::Bot), std::numeric_limits<int>::max() - 1);
    // The largest possible loss on an entry of 0 ends at 0, and the largest gain after it ends at
    // the cap of 999. Neither sum may overflow on the way.
    data.AddExperience(ExperienceType::Object, std::numeric_limits<int>::min(), 999);
    EXPECT_EQ(data.GetExperience(ExperienceType::Object), 0.f);
    data.AddExperience(ExperienceType::Object, std::numeric_limits<int>::max(), 999);
    EXPECT_EQ(data.GetExperience(ExperienceType::Object), 999.f);
    auto back = PlayerData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data) << "what is saved reads back whole";
}

TEST_F(ProfileTest, PlayerNameIsCappedWhenStoredAndWhenChanged) {
    // Put into the settings before the manager exists, a name of 1,048,576 letters goes through
    // the loading path. The shortened name is also written back, as the next two checks show.
    PlayerPrefs::SetString(DatabaseManager::kUsernameKey, std::string(1 << 20, 'n'));
    DatabaseManager* manager = NewManager();
    EXPECT_EQ(manager->Username().Value(), std::string(DatabaseManager::kMaxNameLength, 'n'));
    EXPECT_EQ(PlayerPrefs::GetString(DatabaseManager::kUsernameKey), manager->Username().Value());
    // Characters, not bytes: a name of two-byte letters is cut between letters.
    std::string accented;
    // 40 letters are 80 bytes in UTF-8. The limit has to be below 40 for this case to cut
    // anything; a cut by bytes could leave half a letter at the end.
    for (int i = 0; i < 40; ++i) accented += "é";
    manager->ChangePlayerName(accented);
    std::string expected;
    for (int i = 0; i < DatabaseManager::kMaxNameLength; ++i) expected += "é";
    EXPECT_EQ(manager->Username().Value(), expected);
    // Short names pass whole, also with a letter of more than one byte.
    manager->ChangePlayerName("Zoë");
    EXPECT_EQ(manager->Username().Value(), "Zoë");
}

TEST_F(ProfileTest, LevelBasedActivationFollowsTheLevel) {
    DatabaseManager* manager = NewManager();
    GameObject* target = GameObject::Create("Badge");
    GameObject* gate = GameObject::Create("Gate");
    // Kept off while the fields are filled in, because the first check runs when the gate is
    // switched on.
    gate->SetActive(false);
    auto* activation = gate->AddComponent<LevelBasedActivation>();
    activation->Target = target;
    activation->Type = ExperienceType::Account;
    activation->Level = 5;
    activation->Activate = true;
    manager->PlayerData().AddExperience(ExperienceType::Account, 350, 599);  // level 4
    gate->SetActive(true);
    EXPECT_FALSE(target->activeSelf()) << "level 4 of 5";
    // 350 + 50 is 400, the start of the 400 to 500 band; a band's lower limit already belongs to
    // it, so this is level 5.
    manager->PlayerData().AddExperience(ExperienceType::Account, 50, 599);  // level 5
    // A gain of 0 for another player: it only serves as the signal to look at the level again.
    EventHandler::ExecuteEvent(EVENTS::GET_EXP_EVENT, ExperienceType::Bot, 0, std::string("someone else"));
    EXPECT_TRUE(target->activeSelf()) << "re-checked on any gain";

    activation->Activate = false;
    activation->Check();
    EXPECT_FALSE(target->activeSelf()) << "without Activate, shown only below the level";
    // The account is on level 5, below 6, so without Activate the target shows again. At level 5
    // of 5 it was hidden.
    activation->Level = 6;
    activation->Check();
    EXPECT_TRUE(target->activeSelf());
}

}  // namespace
