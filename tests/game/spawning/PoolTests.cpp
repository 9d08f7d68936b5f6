/*
 * Checks a pool that keeps ready objects in one list per kind, the kind being the object's name.
 * The fixture starts from a fresh process and wakes a pool that lists three copies of Impact and
 * nothing for Spark. The tests take items, give them back through the pool or the item itself, and
 * read FreeCount and createdCount to tell reuse from growth. Much rests on each list being a
 * queue, taken at the front and refilled at the back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/spawning/DestroyByTime.h"
#include "game/spawning/PoolItemAutodestroyer.h"
#include "game/spawning/PoolItemBase.h"
#include "game/spawning/PoolManager.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;

namespace {

// Adds nothing to its base. Both prefabs carry it, so the kind comes from an object's name and not
// from this type.
struct Impact : PoolItemBase {};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        impact = std::make_shared<Prefab>("Impact", [](GameObject& g) {
            g.AddComponent<Impact>();
            g.AddComponent<PoolItemAutodestroyer>()->m_duration = 0.5f;
        });
        unlisted = std::make_shared<Prefab>("Spark", [](GameObject& g) { g.AddComponent<Impact>(); });
        GameObject* go = GameObject::Create("Pool");
        // The object stays inactive until m_defaultItems is set, so the pool wakes with its list
        // in place and can prepare the copies.
        go->SetActive(false);
        pool = go->AddComponent<PoolManager>();
        pool->m_defaultItems = {{Ref<Prefab>(impact.get()), 3}};
        go->SetActive(true);
    }
    // Declared first, so the process is reset before SetUp makes any object, and again after the
    // prefabs below are released.
    TestRuntime rt;
    std::shared_ptr<Prefab> impact, unlisted;
    PoolManager* pool = nullptr;
};

TEST_F(PoolTest, HandsOutPreparedCopiesThenGrowsByOne) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    EXPECT_EQ(pool->createdCount(), 3u);
    EXPECT_EQ(pool->FreeCount("Impact"), 3u);
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->GetPoolItem("Impact"));
    EXPECT_EQ(pool->createdCount(), 3u);
    for (GameObject* g : out) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->name(), "Impact") << "named exactly as the kind";
        EXPECT_FALSE(g->activeSelf()) << "handed out hidden; the caller shows it";
    }
    // The list is empty by now, so the pool makes one more copy: 3 created becomes 4.
    GameObject* fourth = pool->GetPoolItem("Impact");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(pool->createdCount(), 4u);
}

// With free copies a, b, c, taking a and returning it leaves b, c, a, so a comes out third.
TEST_F(PoolTest, ReturnedItemsQueueAtTheBack) {
    GameObject* a = pool->GetPoolItem("Impact");
    a->SetActive(true);
    a->GetComponent<Impact>()->PoolDeactivate();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->FreeCount("Impact"), 3u);
    EXPECT_NE(pool->GetPoolItem("Impact"), a);
    EXPECT_NE(pool->GetPoolItem("Impact"), a);
    EXPECT_EQ(pool->GetPoolItem("Impact"), a) << "last returned, last handed out";
}

TEST_F(PoolTest, UnlistedKindsComeOnlyFromReturns) {
    EXPECT_EQ(pool->GetPoolItem("Spark"), nullptr);
    GameObject* spark = Instantiate(*unlisted);
    // The pool files a returned object by its name, so the name must be set before the return.
    spark->SetName("Spark");
    pool->DeactivatePoolItem(spark->GetComponent<Impact>());
    EXPECT_EQ(pool->GetPoolItem("Spark"), spark);
    EXPECT_EQ(pool->GetPoolItem("Spark"), nullptr);
}

TEST_F(PoolTest, DestroyedFreeItemsLeaveTheirList) {
    GameObject* handedOut = pool->GetPoolItem("Impact");
    Destroy(handedOut);
    // Destruction takes effect as the frame runs, so the counts are read after a step.
    rt.Step();
    EXPECT_EQ(pool->FreeCount("Impact"), 2u) << "a handed-out item changes no list";
    // Taking leaves 1 free and returning makes it 2; destroying the returned copy brings it back
    // to 1.
    GameObject* free = pool->GetPoolItem("Impact");
    pool->DeactivatePoolItem(free->GetComponent<Impact>());
    Destroy(free);
    rt.Step();
    EXPECT_EQ(pool->FreeCount("Impact"), 1u);
}

TEST_F(PoolTest, KindNumbersServeTheSameListsAsNames) {
    const PoolManager::Kind impactKind = pool->KindOf("Impact");
    EXPECT_EQ(pool->KindOf("Impact"), impactKind) << "a kind keeps its number";
    GameObject* a = pool->GetPoolItem(impactKind);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool->FreeCount("Impact"), 2u);
    pool->DeactivatePoolItem(a->GetComponent<Impact>());
    // The queue is b, c, a here. Takes by name and by number alternate on it, and the fourth take
    // finds it empty and grows.
    EXPECT_NE(pool->GetPoolItem("Impact"), a);
    EXPECT_NE(pool->GetPoolItem(impactKind), a);
    EXPECT_EQ(pool->GetPoolItem(impactKind), a) << "one queue, whichever way it is asked";
    EXPECT_NE(pool->GetPoolItem(impactKind), nullptr) << "a listed kind still grows by number";
    EXPECT_EQ(pool->createdCount(), 4u);

    // An unlisted kind gets a number and an empty list; only returns fill it.
    const PoolManager::Kind sparkKind = pool->KindOf("Spark");
    EXPECT_NE(sparkKind, impactKind);
    EXPECT_EQ(pool->GetPoolItem(sparkKind), nullptr);
    GameObject* spark = Instantiate(*unlisted);
    spark->SetName("Spark");
    pool->DeactivatePoolItem(spark->GetComponent<Impact>());
    EXPECT_EQ(pool->GetPoolItem(sparkKind), spark);
    for (PoolManager::Kind unknown : {PoolManager::kNoKind, sparkKind + 1})
        EXPECT_EQ(pool->GetPoolItem(unknown), nullptr) << unknown;
}

TEST_F(PoolTest, ACopyRenamedWhileOutReturnsUnderItsNewName) {
    GameObject* a = pool->GetPoolItem("Impact");
    pool->DeactivatePoolItem(a->GetComponent<Impact>());
    // The first copy went to the back, so this take yields a different object and `a` now names
    // that one.
    a = pool->GetPoolItem("Impact");
    ASSERT_NE(a, nullptr);
    a->SetName("Spark");
    pool->DeactivatePoolItem(a->GetComponent<Impact>());
    EXPECT_EQ(pool->FreeCount("Impact"), 2u);
    EXPECT_EQ(pool->GetPoolItem("Spark"), a);
}

TEST_F(PoolTest, LongRoundsKeepTheOrderOfReturns) {
    // Enough rounds that the free list drops its consumed front many times over.
    std::vector<GameObject*> order;
    for (int i = 0; i < 3; ++i) order.push_back(pool->GetPoolItem("Impact"));
    // Returned in the order taken, so the queue starts as order[0], order[1], order[2] and round r
    // must yield order[r % 3].
    for (GameObject* g : order) pool->DeactivatePoolItem(g->GetComponent<Impact>());
    for (int round = 0; round < 200; ++round) {
        GameObject* g = pool->GetPoolItem("Impact");
        ASSERT_EQ(g, order[static_cast<size_t>(round) % order.size()]) << "round " << round;
        pool->DeactivatePoolItem(g->GetComponent<Impact>());
    }
    // The queue is now order[2], order[0], order[1]: destroying the middle one leaves the others in order.
    Destroy(order[0]);
    rt.Step();
    EXPECT_EQ(pool->FreeCount("Impact"), 2u);
    EXPECT_EQ(pool->GetPoolItem("Impact"), order[2]);
    EXPECT_EQ(pool->GetPoolItem("Impact"), order[1]);
    EXPECT_EQ(pool->createdCount(), 3u);
}

TEST_F(PoolTest, AutodestroyerReturnsAfterItsDurationFromEachShowing) {
    GameObject* a = pool->GetPoolItem("Impact");
    a->SetActive(true);
    rt.StepSeconds(0.3f);
    // Shown again: the countdown starts over.
    a->SetActive(false);
    a->SetActive(true);
    // 0.6 s have passed since the first showing, more than the 0.5 s duration, but just 0.3 s
    // since the second. The next 0.25 s bring that to 0.55 s, and the item goes back to its list.
    rt.StepSeconds(0.3f);
    EXPECT_TRUE(a->activeSelf());
    rt.StepSeconds(0.25f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->FreeCount("Impact"), 3u);
}

TEST(DestroyByTimeTest, DestroysAfterItsTime) {
    // Coarse frames of 0.1 s: the object must outlive 0.9 s and be gone by 1.2 s, which leaves
    // room for rounding around the 1 s limit. The Ref turns false once its object is destroyed.
    TestRuntime rt(0.1f);
    GameObject* fx = GameObject::Create("Smoke");
    fx->AddComponent<DestroyByTime>()->TimeToDestroy = 1.f;
    Ref<GameObject> ref(fx);
    rt.StepSeconds(0.9f);
    EXPECT_TRUE(ref);
    rt.StepSeconds(0.3f);
    EXPECT_FALSE(ref);
}

}  // namespace
