#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/characters/CharacterBody.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UIViewNavigator.h"
#include "game/combat/FirePoint.h"
#include "game/items/Database.h"
#include "game/items/IEquipable.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableItemView.h"
#include "support/TestRuntime.h"

namespace {

using engine::Transform;

class MenuHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_poses = engine::Animator::PoseEvaluation();
        engine::Animator::SetPoseEvaluation(true);  // the hands move, and the guns with them
        // Weapon level 7 with free weapon points, no skin point (the store would lead to the skins).
        engine::PlayerPrefs::SetString(
            game::DatabaseManager::DATA_KEY,
            R"({"m_items":["recruit_head","recruit_body","pistol"],"m_categories":["Head","Body","Weapon"],)"
            R"("m_experiences":[{"type":1,"count":1000},{"type":2,"count":0},{"type":3,"count":1000}],)"
            R"("m_freeStats":[{"type":1,"count":3}],"m_usedStats":[],)"
            R"("m_unlockedItems":["recruit","pistol"],"m_currentSkinId":"recruit"})");
        content::BootScenes();
        ASSERT_TRUE(rt.StepUntil([] {
            engine::Scene* scene = engine::SceneManager::GetActiveScene();
            return scene && scene->name() == "Menu" && engine::Find("Hero");
        }));
        rt.StepSeconds(8.f);  // the bars fill and the store opens the weapons screen
    }
    void TearDown() override { engine::Animator::SetPoseEvaluation(m_poses); }

    void Send(const char* event) {
        engine::ui::UIMessenger::Send(event);
        rt.StepSeconds(0.5f);
    }
    // Taps the shown card of the weapon (unlocking it first when it is locked).
    void Tap(const std::string& id) {
        for (auto* card : engine::FindObjectsOfType<game::EquipableItemView>())
            if (engine::ActiveInHierarchy(card->gameObject()) && card->ItemData && card->ItemData->ID() == id) {
                card->m_equipButton.get()->Press();
                rt.StepSeconds(0.5f);
                return;
            }
        ADD_FAILURE() << "no card of " << id << " on screen";
    }

    engine::testing::TestRuntime rt;
    bool m_poses = true;
};

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    engine::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Each weapon model carries one fire point at its muzzle, wherever it is in the scene.
int WeaponModelsInScene() {
    int count = 0;
    for (auto* point : engine::FindObjectsOfType<TopDownShooter::FirePoint>())
        if (engine::ActiveInHierarchy(point->gameObject())) ++count;
    return count;
}

// Unlocks and equips weapons of other kinds, each applied when the main view is back (and the
// arms dip as after a switch): the hero then holds the last one only, and a pair's second gun
// sits in the other hand instead of drifting off along its barrel with every frame.
TEST_F(MenuHeroTest, HoldsTheEquippedWeaponOnlyAndInItsHands) {
    engine::GameObject* hero = engine::Find("Hero");
    ASSERT_NE(hero, nullptr);
    Transform* hand = engine::TransformOf(hero)->Find("WeaponHand");
    Transform* right = engine::TransformOf(hero)->Find(content::bone::HandR);
    Transform* left = engine::TransformOf(hero)->Find(content::bone::HandL);
    ASSERT_TRUE(hand && right && left);
    std::shared_ptr<game::Database> db = game::Database::LoadDefault();
    ASSERT_TRUE(db);

    for (const char* id : {"dual_pistols", "rifle", "pistol", "dual_pistols"}) {
        SCOPED_TRACE(id);
        Send("GoToWeapons");
        Tap(id);
        Send(engine::ui::UIViewNavigator::kBackEvent);
        rt.StepSeconds(3.f);

        EXPECT_EQ(WeaponModelsInScene(), 1);
        ASSERT_EQ(hand->childCount(), 1);
        Transform* model = hand->GetChild(0);
        EXPECT_EQ(engine::NameOf(model->gameObject()), std::string("weapon_") + id + "(Clone)");
        auto* weapon = dynamic_cast<game::WeaponItem*>(db->GetItem(id));
        ASSERT_NE(weapon, nullptr);
        // A barrel's middle is half its length out of the fist.
        const float reach = weapon->look.barrelLength;
        Transform* body = model->Find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_LT(Distance(body->position(), right->position()), reach);
        Transform* second = model->Find("Second");
        EXPECT_EQ(second != nullptr, weapon->look.barrels > 1);
        if (second) {
            EXPECT_LT(Distance(second->position(), left->position()), reach) << "the pair's second gun";
        }
    }
}

}  // namespace
