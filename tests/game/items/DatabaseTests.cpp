/*
 * Checks a database of items, types and categories that is filled in code instead of loaded.
 * SmallDatabase hands each object over to its Database and keeps the raw pointers that come back,
 * so the tests compare addresses, and those pointers are good only while the fixture lives. Around
 * the lookups, the tests cover display data that is fixed at first use, the copying of weapon
 * fields to and from a shooter's list, and how the declared types of an equip event decide which
 * handlers run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Prefab.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "support/TestRuntime.h"

using namespace game;

namespace {

// A small database built in code: two parts, two skins, two weapons.
struct SmallDatabase {
    // Members are initialised in the order they are declared, so db must stay first, and the types
    // must come before the categories and items that take their pointers.
    Database db;
    ItemType* head = db.AddItemType(std::make_unique<ItemType>("head", "Head part"));
    ItemType* skinType = db.AddItemType(std::make_unique<ItemType>("skin", "Skin"));
    ItemType* weaponType = db.AddItemType(std::make_unique<ItemType>("weapon", "Weapon"));
    // No item uses this type, so filtering by it must give an empty list, not an error.
    ItemType* unused = db.AddItemType(std::make_unique<ItemType>("unused", "Nobody's"));
    ItemCategory* headCategory = db.AddCategory(std::make_unique<ItemCategory>("Head", "Head", std::vector{head}));
    ItemCategory* weaponCategory =
        db.AddCategory(std::make_unique<ItemCategory>("Weapon", "Weapon", std::vector{weaponType}));
    DatabaseItem* helmet = db.AddItem(std::make_unique<DatabaseItem>("helmet", "Helmet", head));
    ItemCollection* basic = db.AddItem(std::make_unique<ItemCollection>("basic", "Basic", skinType, ItemClass::Super));
    WeaponItem* pistol = db.AddItem(std::make_unique<WeaponItem>("pistol", "Pistol", weaponType, ItemClass::Super));
    ItemCollection* elite =
        db.AddItem(std::make_unique<ItemCollection>("elite", "Elite", skinType, ItemClass::Mega, 12));
    WeaponItem* rocket =
        db.AddItem(std::make_unique<WeaponItem>("rocket", "Rocket", weaponType, ItemClass::Legend, 20));
    // Shares the id "helmet" with an earlier item: a lookup by id must find the first, while a
    // filter by type must return both in the order they were added.
    DatabaseItem* twin = db.AddItem(std::make_unique<DatabaseItem>("helmet", "Second helmet", head));
    // The weapons are later expected to return exactly this category from GetCategories.
    SmallDatabase() { db.WeaponCategory = weaponCategory; }
};

TEST(DatabaseLookups, FollowListOrderAndExactIds) {
    SmallDatabase s;
    struct Case {
        const char* id;
        DatabaseItem* expected;
    } cases[] = {
        {"", nullptr},        {"nothing", nullptr}, {"Pistol", nullptr},  // ids are case-sensitive
        {"pistol", s.pistol}, {"helmet", s.helmet},                       // the earlier of two equal ids
        {"elite", s.elite},
    };
    // Addresses are compared rather than ids, since two items have the same id and only the
    // address tells which was found.
    for (const Case& c : cases) EXPECT_EQ(s.db.GetItem(c.id), c.expected) << "GetItem(\"" << c.id << "\")";
    EXPECT_EQ(s.db.GetCategory("Weapon"), s.weaponCategory);
    EXPECT_EQ(s.db.GetCategory("weapon"), nullptr);
    EXPECT_EQ(s.db.GetCategory(""), nullptr);

    EXPECT_EQ(s.db.FilterItems(s.head), (std::vector<DatabaseItem*>{s.helmet, s.twin}));
    EXPECT_EQ(s.db.FilterItems(s.skinType), (std::vector<DatabaseItem*>{s.basic, s.elite}));
    EXPECT_TRUE(s.db.FilterItems(s.unused).empty());
    EXPECT_TRUE(s.db.FilterItems(nullptr).empty()) << "an item without a type matches no filter";
    // The class filter takes exactly that class.
    EXPECT_EQ(s.db.FilterItems<ItemCollection>(s.skinType, ItemClass::Mega), (std::vector<ItemCollection*>{s.elite}));
    // The only Mega skin does not count as Legend; a class does not include others above or below
    // it.
    EXPECT_TRUE(s.db.FilterItems<ItemCollection>(s.skinType, ItemClass::Legend).empty());
    // The result holds interface pointers. Converting to a base class can change the address, so
    // the expected pointer is cast the same way.
    EXPECT_EQ(s.db.FilterItems<IEquipable>(s.weaponType, ItemClass::Legend),
              (std::vector<IEquipable*>{static_cast<IEquipable*>(s.rocket)}));
}

TEST(DatabaseLookups, SpeedAndTablesFallBack) {
    Database db;
    EXPECT_EQ(db.GetSpeed(WeaponAnimationIndex::Heavy), 10.f) << "empty list: DefaultSpeed";
    db.DefaultSpeed = 7.f;
    // Heavy is listed twice, with 8 and 3, to show that list order decides. Akimbo is missing and
    // so falls back to the DefaultSpeed of 7 set above.
    db.WeaponTypeBasedSpeed = {
        {8.f, WeaponAnimationIndex::Heavy}, {3.f, WeaponAnimationIndex::Heavy}, {9.f, WeaponAnimationIndex::Handgun}};
    EXPECT_EQ(db.GetSpeed(WeaponAnimationIndex::Heavy), 8.f) << "first match wins";
    EXPECT_EQ(db.GetSpeed(WeaponAnimationIndex::Handgun), 9.f);
    EXPECT_EQ(db.GetSpeed(WeaponAnimationIndex::Akimbo), 7.f);

    // A missing table gives null, so callers have to check before using the result.
    EXPECT_EQ(db.GetExperienceTable(ExperienceType::Bot), nullptr);
    db.AddExperienceTable({ExperienceType::Bot, 500, {}});
    // Adding a second table of the same type does not replace the first: the lookup still finds
    // 500, not 900.
    db.AddExperienceTable({ExperienceType::Bot, 900, {}});
    // ASSERT ends the test here on null, before the next line follows the pointer.
    ASSERT_NE(db.GetExperienceTable(ExperienceType::Bot), nullptr);
    EXPECT_EQ(db.GetExperienceTable(ExperienceType::Bot)->Max, 500);
}

TEST(DatabaseLookups, TypedFilterLeavesOutAndReportsAnItemOfTheWrongKind) {
    // The filter reports through the log, so this test needs a runtime, unlike the other lookups.
    TestRuntime rt;
    SmallDatabase s;
    // Its item type says skin but its C++ class is the plain DatabaseItem. The untyped filter
    // counts it, giving three, while the typed one cannot return it as an ItemCollection.
    DatabaseItem* stray = s.db.AddItem(std::make_unique<DatabaseItem>("loose_part", "Loose", s.skinType));
    EXPECT_EQ(s.db.FilterItems(s.skinType).size(), 3u);
    EXPECT_EQ(s.db.FilterItems<ItemCollection>(s.skinType), (std::vector<ItemCollection*>{s.basic, s.elite}));
    EXPECT_TRUE(rt.log().Contains(
        "item \"loose_part\" is a part, not a game::ItemCollection; the filter by its type leaves it out"));
    (void)stray;
}

TEST(ShowableData, IsBuiltOnceAndKept) {
    SmallDatabase s;
    s.basic->HP = 120;
    s.basic->SliderValue = 0.4f;
    // The first call builds the text from HP, 120 becoming "+120", and keeps it. Later changes to
    // HP or SliderValue do not show, so the stats must be set before anyone asks for the data.
    EXPECT_EQ(s.basic->GetShowableData(), (std::vector<std::string>{"+120"}));
    EXPECT_EQ(s.basic->GetShowableSliderData(), (std::vector<float>{0.4f}));
    s.basic->HP = 300;
    s.basic->SliderValue = 0.9f;
    EXPECT_EQ(s.basic->GetShowableData(), (std::vector<std::string>{"+120"}));
    EXPECT_EQ(s.basic->GetShowableSliderData(), (std::vector<float>{0.4f}));
    // Equal addresses show that a reference to the stored array is returned, not a new copy per
    // call.
    EXPECT_EQ(&s.basic->GetShowableData(), &s.basic->GetShowableData()) << "the same array every time";

    EXPECT_EQ(s.pistol->GetShowableData(), (std::vector<std::string>{"+9", "+5"})) << "defaults";
    s.rocket->UIDamage = 87.5f;
    s.rocket->UIFireSpeed = 0.6f;
    s.rocket->UIDamageSlider = 1.f;
    s.rocket->UIFireSpeedSlider = 0.25f;
    // Damage comes first, then fire speed. Numbers are written in short form, so the float 0.6
    // gives "+0.6" without trailing digits.
    EXPECT_EQ(s.rocket->GetShowableData(), (std::vector<std::string>{"+87.5", "+0.6"}));
    EXPECT_EQ(s.rocket->GetShowableSliderData(), (std::vector<float>{1.f, 0.25f}));
    s.rocket->UIDamage = 1.f;
    EXPECT_EQ(s.rocket->GetShowableData()[0], "+87.5");
}

TEST(WeaponItemEquipable, IsItselfInTheWeaponCategory) {
    SmallDatabase s;
    for (WeaponItem* weapon : {s.pistol, s.rocket}) {
        // A weapon equips as a single item: the list holds only the weapon itself.
        EXPECT_EQ(weapon->GetItems(), (std::vector<DatabaseItem*>{weapon}));
        EXPECT_EQ(weapon->GetCategories(), (std::vector<ItemCategory*>{s.weaponCategory}));
    }
}

// A shooter's weapon list shaped like the combat code's, to check the copy both ways.
struct TestWeapon {
    // Apply and Reverse accept this type although it exists only in this test, so they work on any
    // list whose entries have these member names; renaming one here breaks the build.
    enum class WeaponType { Hands = 0, Rifle = 1 };
    std::string WeaponName = "Empty weapon";
    WeaponType WeaponClass = WeaponType::Hands;
    int MovementAnimationIndex = 0;
    engine::Prefab* WeaponTemplate = nullptr;
    std::string WeaponImage;
    engine::Prefab* MuzzleEffect = nullptr;
    float FireRate = 0;
    engine::Prefab* Bullet = nullptr;
    int Damage = 0;
    float ExplosionRadius = 0;
    float BulletSpeed = 0;
    std::string ShootSound;
};
struct TestFireWeaponData {
    std::vector<TestWeapon> Weapons;
};

TEST(WeaponItemAuthoring, ApplyAndReverseCopyTheCombatFields) {
    TestRuntime rt;  // the fake templates are gone after the test
    // The item stores templates by name while the weapon slot holds pointers. Registering both
    // names lets Apply find the pointers and Reverse turn them back into names.
    auto* model =
        engine::AssetRegistry::Register("weapon_rocket", std::make_shared<engine::Prefab>("weapon_rocket", nullptr));
    auto* bullet = engine::AssetRegistry::Register("rocket", std::make_shared<engine::Prefab>("rocket", nullptr));
    SmallDatabase s;
    WeaponItem& w = *s.rocket;
    // Index picks the slot to write, here the second of two.
    w.Index = 1;
    w.AnimationInex = WeaponAnimationIndex::RocketLauncher;
    w.WeaponTemplate = "weapon_rocket";
    w.Bullet = "rocket";
    w.Icon = "icon_rocket";
    w.Damage = 90;
    w.FireRate = 1.5f;
    w.BulletSpeed = 20.f;
    w.ExplosionRadius = 4.f;
    w.ShootSound = "shot_rocket";

    TestFireWeaponData data{std::vector<TestWeapon>(2)};
    ASSERT_TRUE(w.Apply(data));
    const TestWeapon& slot = data.Weapons[1];
    EXPECT_EQ(slot.WeaponName, "Rocket");
    // The item was given no such class in this test; Apply still moves the slot from Hands to
    // Rifle.
    EXPECT_EQ(slot.WeaponClass, TestWeapon::WeaponType::Rifle);
    // The animation index crosses as its number: RocketLauncher is 5 here, and the 3 written below
    // comes back as Heavy.
    EXPECT_EQ(slot.MovementAnimationIndex, 5);
    EXPECT_EQ(slot.WeaponTemplate, model);
    EXPECT_EQ(slot.Bullet, bullet);
    // No muzzle effect was set on the item, so the slot has no template for it.
    EXPECT_EQ(slot.MuzzleEffect, nullptr);
    EXPECT_EQ(slot.WeaponImage, "icon_rocket");
    EXPECT_EQ(slot.Damage, 90);
    EXPECT_EQ(slot.FireRate, 1.5f);
    EXPECT_EQ(slot.BulletSpeed, 20.f);
    EXPECT_EQ(slot.ExplosionRadius, 4.f);
    EXPECT_EQ(slot.ShootSound, "shot_rocket");
    EXPECT_EQ(data.Weapons[0].WeaponName, "Empty weapon") << "only the slot at Index changes";

    // The slot is edited by hand, so the values read after Reverse can only have come from the
    // list and not from the earlier setup.
    data.Weapons[1].Damage = 70;
    data.Weapons[1].WeaponName = "Bazooka";
    data.Weapons[1].MovementAnimationIndex = 3;
    ASSERT_TRUE(w.Reverse(data));
    EXPECT_EQ(w.Name(), "Bazooka");
    EXPECT_EQ(w.Damage, 70);
    EXPECT_EQ(w.AnimationInex, WeaponAnimationIndex::Heavy);
    EXPECT_EQ(w.WeaponTemplate, "weapon_rocket");
    EXPECT_EQ(w.Bullet, "rocket");
    EXPECT_EQ(w.Muzzle, "");

    // The list has two slots, so 0 and 1 are valid and 2 is the first index outside.
    w.Index = 2;
    EXPECT_FALSE(w.Apply(data)) << "an index outside the list changes nothing";
}

// Handlers in the shape the inventory and the profile register them.
struct EquipListener {
    int interfaces = 0, weapons = 0;
    IItemCategory* lastCategory = nullptr;
    IInventoryItem* lastItem = nullptr;
    // Counts calls and keeps the last arguments, so the test can tell both how often it ran and
    // with which objects.
    void OnInterfaces(IItemCategory* category, IInventoryItem* item) {
        ++interfaces;
        lastCategory = category;
        lastItem = item;
    }
    void OnWeapon(IItemCategory*, WeaponItem*) { ++weapons; }
};

TEST(ItemEvents, DeclaredRecordsReachInterfaceHandlersOnly) {
    TestRuntime rt;
    SmallDatabase s;
    EquipListener listener;
    EventHandler::RegisterEvent(EVENTS::EQUIP_ITEM, &listener, &EquipListener::OnInterfaces);
    EventHandler::RegisterEvent(EVENTS::EQUIP_ITEM, &listener, &EquipListener::OnWeapon);
    // The template arguments fix the declared types. Left to deduction, the pistol would be passed
    // as a WeaponItem pointer, and the check on the weapon handler would no longer test a
    // DatabaseItem event.
    EventHandler::ExecuteEvent<ItemCategory*, DatabaseItem*>(EVENTS::EQUIP_ITEM, s.weaponCategory, s.pistol);
    EXPECT_EQ(listener.interfaces, 1);
    EXPECT_EQ(listener.weapons, 0) << "declared as DatabaseItem, so a WeaponItem handler does not run";
    // Both sides are interface pointers, because the address of a base part may differ from that
    // of the whole object.
    EXPECT_EQ(listener.lastCategory, static_cast<IItemCategory*>(s.weaponCategory));
    EXPECT_EQ(listener.lastItem, static_cast<IInventoryItem*>(s.pistol));
    // A skin declared as such reaches the interface handler through DatabaseItem.
    EventHandler::ExecuteEvent<ItemCategory*, ItemCollection*>(EVENTS::EQUIP_ITEM, s.headCategory, s.elite);
    EXPECT_EQ(listener.interfaces, 2);
    EXPECT_EQ(listener.lastItem, static_cast<IInventoryItem*>(s.elite));
}

}  // namespace
