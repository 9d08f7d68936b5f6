/*
 * Exercises item equipping from a character's slots through the event bus to visible skin parts
 * and the saved profile. The fixture loads a small item set, gives a character an inventory with
 * three slots and records the equip and unequip events as text, so tests can compare both their
 * content and their order. The skin test adds part switching to the same character, driven by the
 * same events. The last two tests turn to the profile and the two preference keys beside it; there
 * the stored values must be in place before a DatabaseManager is created, because loading reads
 * them and puts them right.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/SkinManager.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipBroadcaster.h"
#include "support/game/ProgressionFixture.h"

using namespace game;
using engine::GameObject;

namespace {

// Two heads, a body and two skins over them; a pistol and a rifle.
const char* kEquipContent = R"({"items": [
    {"kind": "part", "id": "head_a", "name": "Helmet", "type": "head"},
    {"kind": "part", "id": "head_b", "name": "Hat", "type": "head"},
    {"kind": "part", "id": "body_a", "name": "Vest", "type": "body"},
    {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100, "deathBonus": 10, "icon": "icon_a",
     "parts": [{"category": "Head", "item": "head_a"}, {"category": "Body", "item": "body_a"}]},
    {"kind": "skin", "id": "skin_b", "name": "Ranger", "type": "skin", "hp": 150, "deathBonus": 20, "icon": "icon_b",
     "parts": [{"category": "Head", "item": "head_b"}, {"category": "Body", "item": null}]},
    {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"},
    {"kind": "weapon", "id": "rifle", "name": "Rifle", "type": "weapon", "index": 1, "animation": "Infantry", "magazine": 12, "reloadTime": 1, "ammo": "Light"}
]})";

// The item set has to be loaded first in SetUp, since the category pointers are looked up in db
// and then serve as the inventory's slots. Tests compare these same pointers, so a slot is
// identified by its address.
class EquipTest : public game::testing::ProgressionTest {
protected:
    void SetUp() override {
        UseDatabase(kEquipContent);
        head = db->GetCategory("Head");
        body = db->GetCategory("Body");
        weapon = db->GetCategory("Weapon");
        GameObject* go = GameObject::Create("Character");
        inventory = go->AddComponent<Inventory>();
        inventory->m_equipmentSlots = {head, body, weapon};
        // One listener body serves both events; only the tag it prepends tells them apart in the
        // record.
        for (const char* name : {EVENTS::ON_UNEQUIP_ITEM, EVENTS::ON_EQUIP_ITEM}) {
            // Wrapping one side in std::string makes this a comparison of text. Two const char*
            // operands would compare addresses instead.
            std::string tag = name == std::string(EVENTS::ON_EQUIP_ITEM) ? "equip " : "unequip ";
            // The tag is captured by value because the loop's copy is gone by the time an event
            // arrives.
            EventHandler::RegisterEvent(name,
                                        EventListener::Function<IItemCategory*, IInventoryItem*>(
                                            this, name,
                                            std::function<void(IItemCategory*, IInventoryItem*)>(
                                                [this, tag](IItemCategory* c, IInventoryItem* i) {
                                                    // An unequip of an empty slot carries a null item,
                                                    // recorded as "none", for example "unequip
                                                    // Head:none".
                                                    events.push_back(tag + c->ID() + ":" + (i ? i->ID() : "none"));
                                                })));
        }
    }

    ItemCategory *head = nullptr, *body = nullptr, *weapon = nullptr;
    Inventory* inventory = nullptr;
    // Grows in the order of publication, so a vector comparison fails on a missing, extra or
    // swapped event.
    std::vector<std::string> events;
};

}  // namespace

// The steps form one continuous story: each starts with the Head slot as the step before left it,
// so moving or removing a step changes what the later ones must expect.
TEST_F(EquipTest, EquipAndUnequipPublishInOrderAndTheSlotTypeIsChecked) {
    DatabaseItem* a = db->GetItem("head_a");
    DatabaseItem* b = db->GetItem("head_b");
    // One action with the complete list of events it may publish and the item the Head slot must
    // hold afterwards. An empty list therefore demands silence.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
        DatabaseItem* after;
    };
    // Equipping the item already held is not skipped: head_b is unequipped and equipped again,
    // giving two events. A null item acts as an unequip and publishes even on a fresh slot, while
    // the rifle, whose type does not fit Head, publishes nothing and leaves head_b in place. The
    // last two steps reach the same slot through the bus, without calling the inventory directly.
    std::vector<Step> steps = {
        {"none on a fresh slot", [&] { inventory->Equip(head, nullptr); }, {"unequip Head:none"}, nullptr},
        {"first item", [&] { inventory->Equip(head, a); }, {"equip Head:head_a"}, a},
        {"replace", [&] { inventory->Equip(head, b); }, {"unequip Head:head_a", "equip Head:head_b"}, b},
        {"same again", [&] { inventory->Equip(head, b); }, {"unequip Head:head_b", "equip Head:head_b"}, b},
        {"wrong type ignored", [&] { inventory->Equip(head, db->GetItem("rifle")); }, {}, b},
        {"none on a held slot", [&] { inventory->Equip(head, nullptr); }, {"unequip Head:head_b"}, nullptr},
        {"through the bus",
         [&] { EventHandler::ExecuteEvent<ItemCategory*, DatabaseItem*>(EVENTS::EQUIP_ITEM, head, a); },
         {"equip Head:head_a"},
         a},
        {"unequip through the bus",
         [&] { EventHandler::ExecuteEvent<ItemCategory*>(EVENTS::UNEQUIP_ITEM, head); },
         {"unequip Head:head_a"},
         nullptr},
    };
    for (auto& step : steps) {
        // Cleared before the action, so each step is judged on its own events alone.
        events.clear();
        step.act();
        EXPECT_EQ(events, step.expected) << step.what;
        EXPECT_EQ(inventory->GetEquipedItem(head), step.after) << step.what;
    }
    // The last step emptied the slot, yet its entry remains: having an entry is not the same as
    // holding an item.
    EXPECT_TRUE(inventory->HasEntry(head));
    EXPECT_EQ(inventory->GetEquipmentSlot("Body"), body);
    // This lookup goes by item type id ("weapon"), the one above by category id ("Body").
    EXPECT_EQ(inventory->GetEquipmentSlotByType("weapon"), weapon);
    // The "skin" type exists in the database, but none of the three slots takes it, so the answer
    // is null.
    EXPECT_EQ(inventory->GetEquipmentSlotByType("skin"), nullptr);
}

TEST_F(EquipTest, SkinPartsAreSwitchedPerCategory) {
    GameObject* character = inventory->gameObject();
    auto* skins = character->AddComponent<SkinManager>();
    // Parts start inactive, so an active one later proves that an equip switched it on.
    auto part = [&](const char* id) {
        GameObject* go = GameObject::Create(std::string(id) + "_part");
        go->SetActive(false);
        skins->GetOrAddPart(go, db->GetItem(id));
        return go;
    };
    GameObject* helmet = part("head_a");
    GameObject* hat = part("head_b");
    GameObject* vest = part("body_a");
    // A second entry for the same item is never switched.
    GameObject* twin = GameObject::Create("head_a_twin");
    twin->SetActive(false);
    skins->GetOrAddPart(twin, db->GetItem("head_a"));
    // Compares addresses to show that the reference returned is the stored entry itself; the
    // helmet was registered first and so sits at index 0. The null item does not replace head_a in
    // it, as the equip below still finds the helmet.
    EXPECT_EQ(&skins->GetOrAddPart(helmet, nullptr), &skins->m_skins[0]) << "same part name: the existing entry";

    // Head is equipped after body, and the vest must still be on afterwards: an equip in one
    // category leaves the other alone.
    inventory->Equip(body, db->GetItem("body_a"));
    inventory->Equip(head, db->GetItem("head_a"));
    EXPECT_TRUE(helmet->activeSelf());
    EXPECT_FALSE(twin->activeSelf());
    EXPECT_TRUE(vest->activeSelf());
    // Two parts shown for one category without an unequip between them...
    skins->OnEquip(head, db->GetItem("head_b"));
    // OnEquip was called directly, past the inventory, so the slot still holds head_a while the
    // hat is shown as well.
    EXPECT_TRUE(hat->activeSelf());
    // ...both go on the next unequip of that category; the body stays.
    inventory->Unequip(head);
    EXPECT_FALSE(helmet->activeSelf());
    // The hat was never in the slot and still goes off, so parts are hidden by category and not by
    // the item being unequipped.
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_TRUE(vest->activeSelf());
    EXPECT_EQ(skins->GetDatabaseItem(vest), db->GetItem("body_a"));

    // Head is already empty here; the vest is the part that shows the command reaches the body
    // slot too.
    EventHandler::ExecuteEvent(EVENTS::UNEQUIP_ALL_COMMAND);
    EXPECT_FALSE(vest->activeSelf());

    // A skin manager that does not follow inventories (a bot's) ignores the player's equips.
    GameObject* bot = GameObject::Create("Bot");
    auto* botSkins = bot->AddComponent<SkinManager>();
    // Must be set before the equip below, which this manager has to ignore.
    botSkins->followInventories = false;
    GameObject* botHelmet = GameObject::Create("bot_head_a");
    botHelmet->SetActive(false);
    // Registers the very item the player equips next, so nothing but the flag can keep this part
    // hidden.
    botSkins->GetOrAddPart(botHelmet, db->GetItem("head_a"));
    inventory->Equip(head, db->GetItem("head_a"));
    EXPECT_FALSE(botHelmet->activeSelf());
    // Direct activation works without any event and goes by item id, here "head_a", although the
    // object is named "bot_head_a".
    botSkins->ActivateSkin("head_a", true);
    EXPECT_TRUE(botHelmet->activeSelf());
    // An unknown id changes nothing, so the part switched on above stays on.
    botSkins->ActivateSkin("no_such_part", false);
    EXPECT_TRUE(botHelmet->activeSelf());
}

// The menu's current skin and weapon are the profile's own. The keys "m_skinId"
// and "m_weaponId" beside it follow the profile: put right when it loads and
// written with every save, never with an equip alone.
TEST_F(EquipTest, TheMenusSkinAndWeaponAreTheProfilesAndTheirKeysFollowIt) {
    // Keys left from another profile: they neither dress the menu nor outlive the load.
    engine::PlayerPrefs::SetString("m_skinId", "skin_b");
    // Both keys name the item that is not the default, so the checks below can tell the profile's
    // choice from the keys'.
    engine::PlayerPrefs::SetString("m_weaponId", "rifle");
    GameObject* menu = GameObject::Create("Menu");
    auto* manager = menu->AddComponent<DatabaseManager>(db);
    auto* broadcaster = menu->AddComponent<EquipBroadcaster>();
    ItemType* skinType = db->GetItemType("skin");
    ItemType* weaponType = db->GetItemType("weapon");
    EXPECT_EQ(broadcaster->GetCurrentItem(skinType), static_cast<IEquipable*>(db->DefaultSkin));
    EXPECT_EQ(broadcaster->GetCurrentItem(weaponType), dynamic_cast<IEquipable*>(db->DefaultWeapon));
    // No save has been asked for yet: loading alone replaced "skin_b" and "rifle" with the
    // profile's values.
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_skinId"), "skin_a");
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_weaponId"), "pistol");

    // The store's flow: "ON_EQUIP", "EQUIP_ITEM" per record, "SAVE".
    auto* skinB = dynamic_cast<ItemCollection*>(db->GetItem("skin_b"));
    auto* rifle = dynamic_cast<WeaponItem*>(db->GetItem("rifle"));
    EventHandler::ExecuteEvent<IEquipable*, ItemType*>(EVENTS::ON_EQUIP, skinB, skinType);
    EXPECT_EQ(manager->PlayerData().m_currentSkinId, "skin_b") << "the profile's skin is set at once";
    EXPECT_EQ(broadcaster->Skin(), skinB);
    // The same event that changed the skin at once has no such effect for a weapon, which changes
    // only with EQUIP_ITEM on the Weapon category.
    EventHandler::ExecuteEvent<IEquipable*, ItemType*>(EVENTS::ON_EQUIP, rifle, weaponType);
    EXPECT_EQ(broadcaster->Weapon(), db->DefaultWeapon) << "the weapon is the profile's until it is equipped";
    EventHandler::ExecuteEvent<ItemCategory*, DatabaseItem*>(EVENTS::EQUIP_ITEM, weapon, rifle);
    EXPECT_EQ(broadcaster->Weapon(), rifle);
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_weaponId"), "pistol") << "the keys wait for SAVE with the profile";
    EventHandler::ExecuteEvent(EVENTS::SAVE);
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_skinId"), "skin_b");
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_weaponId"), "rifle");

    // A new menu reads them back.
    engine::Destroy(menu);
    // The step after Destroy comes before the next menu is built, so the second manager does not
    // share the scene with the first.
    rt.Step();
    GameObject* next = GameObject::Create("NextMenu");
    next->AddComponent<DatabaseManager>(db);
    auto* again = next->AddComponent<EquipBroadcaster>();
    EXPECT_EQ(again->GetCurrentItem(skinType), static_cast<IEquipable*>(skinB));
    EXPECT_EQ(again->GetCurrentItem(weaponType), static_cast<IEquipable*>(rifle));
    // A current skin that is no longer a skin falls back to the default.
    next->GetComponent<DatabaseManager>()->PlayerData().m_currentSkinId = "rifle";
    // The id was written straight into the profile with no event, so Skin() has to resolve it when
    // called. "rifle" is a real item but not a skin, hence the default.
    EXPECT_EQ(again->Skin(), db->DefaultSkin);
}

// A stored profile without a current skin or without a weapon entry (an older
// one) takes what the keys hold, when it is an unlocked item of that kind;
// a profile that has its own keeps it.
TEST_F(EquipTest, AProfileLackingItsSkinOrWeaponTakesItFromTheKeys) {
    // The skin and weapon columns are expected twice, in the profile and in the keys; an empty
    // string means that none was taken.
    struct Case {
        const char* data;
        const char* skinKey;
        const char* weaponKey;
        const char* skin;
        const char* weapon;
    };
    // Case one takes both keys, as skin_b and rifle are unlocked. Case two refuses both because
    // only skin_a and pistol are. In case three the ids are unlocked but swapped, so each is of
    // the wrong kind. Case four already has skin_a and pistol and keeps them. Items and categories
    // pair up by position: "pistol" belongs to "Weapon".
    const Case cases[] = {
        {R"({"m_items":["head_b"],"m_categories":["Head"],"m_unlockedItems":["skin_a","skin_b","pistol","rifle"]})",
         "skin_b", "rifle", "skin_b", "rifle"},
        {R"({"m_items":["head_b"],"m_categories":["Head"],"m_unlockedItems":["skin_a","pistol"]})", "skin_b", "rifle",
         "", ""},
        {R"({"m_items":[],"m_categories":[],"m_unlockedItems":["skin_b","rifle"]})", "rifle", "skin_b", "", ""},
        {R"({"m_items":["pistol"],"m_categories":["Weapon"],"m_unlockedItems":["skin_a","skin_b","pistol","rifle"],)"
         R"("m_currentSkinId":"skin_a"})",
         "skin_b", "rifle", "skin_a", "pistol"},
    };
    for (const Case& c : cases) {
        // Drops the profile and keys the previous case left behind, which would otherwise decide
        // this one.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(DatabaseManager::DATA_KEY, c.data);
        engine::PlayerPrefs::SetString("m_skinId", c.skinKey);
        engine::PlayerPrefs::SetString("m_weaponId", c.weaponKey);
        DatabaseManager* manager = NewManager();
        EXPECT_EQ(manager->PlayerData().m_currentSkinId, c.skin) << c.data;
        // A profile without a Weapon entry yields no value, which becomes the empty string used in
        // the table.
        EXPECT_EQ(manager->PlayerData().GetItem("Weapon").value_or(""), c.weapon) << c.data;
        // The keys are corrected even when refused: in case two "skin_b" is gone after the load
        // and the key reads back empty.
        EXPECT_EQ(engine::PlayerPrefs::GetString("m_skinId"), c.skin) << c.data;
        EXPECT_EQ(engine::PlayerPrefs::GetString("m_weaponId"), c.weapon) << c.data;
        engine::Destroy(manager->gameObject());
        rt.Step();
    }
}
