/*
 * Drives SceneManager through a blocking load and then an asynchronous one, using a two-entry
 * build list that SetUp installs before each test. The first entry makes one plain object; the
 * second makes four objects whose component counts its Awake calls in a static field. The async
 * test steps the runtime while it polls the operation, then compares what was replaced by the load
 * with what was kept across it.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/SceneManager.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Waker : Component {
    static inline int awakes = 0;
    static inline bool sawActiveScene = false;
    void Awake() override {
        ++awakes;
        // Read inside Awake, so it records whether the new scene was already the active one when
        // its objects woke.
        sawActiveScene = SceneManager::GetActiveScene()->name() == "Level";
    }
};

struct Survivor : Component {};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Waker::awakes = 0;
        SceneManager::SetBuildList({
            {"Scenes/Boot", [](SceneBuild& b) { b.AddStep("a", [] { engine::CreateObject("BootThing"); }); }},
            {"Scenes/Level.scene",
             [](SceneBuild& b) {
                 // Four steps instead of one give the load something to spread over frames, and
                 // one Waker in each makes the expected Awake count 4.
                 for (int i = 0; i < 4; ++i)
                     b.AddStep("part", [] { engine::AddComponent<Waker>(engine::CreateObject("Part")); });
             }},
        });
    }
    TestRuntime rt;
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndWakesTheSceneAtTheEnd) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    GameObject* keeper = engine::CreateObject("Keeper");
    engine::AddComponent<Survivor>(keeper);
    DontDestroyOnLoad(keeper);
    // A Ref can be asked again after the load whether its object still exists; a raw pointer would
    // just dangle.
    Ref<GameObject> bootThing(Find("BootThing"));
    ASSERT_TRUE(bootThing);

    auto op = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    int frames = 0;
    // The cap of 100 frames turns a load that never ends into a failed isDone check instead of an
    // endless loop. Progress is sampled before each Step, so the last sample belongs to the frame
    // that finished the load and must still be below 1.
    while (!op->isDone() && frames++ < 100) {
        progress.push_back(op->progress());
        EXPECT_EQ(Waker::awakes, 0) << "objects of a scene being built stay asleep";
        EXPECT_EQ(FindObjectOfType<Waker>(), nullptr);
        rt.Step();
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_GE(progress.size(), 5u) << "spread over several frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 1.f);
    EXPECT_EQ(Waker::awakes, 4);
    EXPECT_TRUE(Waker::sawActiveScene);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(FindObjectsOfType<Waker>().size(), 4u);
    EXPECT_FALSE(bootThing) << "the old scene is gone";
    EXPECT_NE(FindObjectOfType<Survivor>(), nullptr) << "kept across the load";
}

TEST_F(SceneManagerTest, BuildIndexPathsAndUnknownScenes) {
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Level.scene");
    // The list has two entries, so index 5 is past its end and gives an empty path.
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(5), "");
    EXPECT_EQ(SceneManager::FileNameWithoutExtension("Scenes/Level.scene"), "Level");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Scenes/Level.scene")->sceneName(), "Level");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
