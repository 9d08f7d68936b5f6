/*
 * Checks that the weapon database, the records used for shooting and the weapon models agree. The
 * fixture registers the combat assets, loads the default database and gathers its weapon items.
 * One test fills the weapon records and compares them with the items, and the other builds each
 * item's model and compares its parts and components with the item's look.
 */
#include <gtest/gtest.h>

#include "content/combat/CombatContent.h"
#include "content/combat/WeaponRecords.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/BulletVisibility.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/FlameThrower.h"
#include "game/combat/ShellSpawner.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/WeaponItem.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

class WeaponContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterCombatAssets();
        db = game::Database::LoadDefault();
        ASSERT_NE(db, nullptr);
        for (game::DatabaseItem* item : db->Items())
            if (auto* w = dynamic_cast<game::WeaponItem*>(item)) weapons.push_back(w);
        // An empty list would let the loops below pass without checking anything. A fatal failure
        // in SetUp also keeps the test body from running.
        ASSERT_FALSE(weapons.empty());
    }

    // Searches direct children only and returns null when none has the name, which the barrel
    // check relies on.
    static Transform* ChildNamed(GameObject& root, const std::string& name) {
        for (Transform* child : root.transform()->children())
            if (child->gameObject()->name() == name) return child;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the runtime outlasts the database handle. The
    // weapon pointers do not own their items; the handle beside them keeps the database alive
    // while they are used.
    TestRuntime rt;
    std::shared_ptr<game::Database> db;
    std::vector<game::WeaponItem*> weapons;
};

TEST_F(WeaponContentTest, EachWeaponRecordCarriesTheDatabaseFigures) {
    GameObject* holder = GameObject::Create("Holder");
    auto* data = holder->AddComponent<TopDownShooter::FireWeaponData>();
    content::FillWeaponData(*data);
    for (const game::WeaponItem* item : weapons) {
        SCOPED_TRACE(item->ID());
        // Records are found by the item's own index, not by its place in the list, so the two
        // orders may differ.
        const TopDownShooter::Weapon* record = data->At(item->Index);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->WeaponName, item->Name());
        EXPECT_EQ(record->WeaponMagazine, item->magazine);
        EXPECT_FLOAT_EQ(record->ReloadTime, item->ReloadTime);
        EXPECT_EQ(record->BulletId, game::BulletIdOf(item->ammunition));
        ASSERT_NE(record->WeaponDrop.get(), nullptr);
        EXPECT_EQ(record->WeaponDrop.get()->name(), "drop_" + item->ID());
    }
}

TEST_F(WeaponContentTest, EachModelIsBuiltFromItsLook) {
    for (const game::WeaponItem* item : weapons) {
        SCOPED_TRACE(item->ID());
        Prefab* model = AssetRegistry::Find<Prefab>(item->WeaponTemplate);
        ASSERT_NE(model, nullptr);
        GameObject* gun = Instantiate(*model);
        const game::WeaponLook& look = item->look;
        Transform* body = ChildNamed(*gun, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->localScale().z, look.barrelLength);
        EXPECT_FLOAT_EQ(body->localScale().x, look.barrelThickness);
        // Checked both ways: one barrel must have no "Second" part, and two or more must have it.
        EXPECT_EQ(ChildNamed(*gun, "Second") != nullptr, look.barrels > 1);
        const bool flame = look.discharge == game::WeaponDischarge::Flame;
        // Flame weapons carry the flame thrower and no shell spawner, and all others the reverse,
        // so a model never has both or neither.
        EXPECT_EQ(gun->GetComponent<TopDownShooter::FlameThrower>() != nullptr, flame);
        EXPECT_EQ(gun->GetComponent<TopDownShooter::ShellSpawner>() != nullptr, !flame);
        EXPECT_EQ(gun->GetComponent<TopDownShooter::BulletVisibility>() != nullptr, look.showsLoadedRound);
    }
}

}  // namespace
