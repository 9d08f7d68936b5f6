// The out-of-line calls on a game object must answer what its members answer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObjectCalls.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Part : Component {
    int id = 0;
    explicit Part(int i = 0) : id(i) {}
};

// Keeps the order of the parts, so comparing two id lists checks the order of a lookup as well as
// its members.
std::vector<int> Ids(const std::vector<Part*>& parts) {
    std::vector<int> out;
    for (Part* p : parts) out.push_back(p->id);
    return out;
}

TEST(GameObjectCalls, CreatedUnderAParentKeepsItsLocalPose) {
    TestRuntime rt;
    GameObject* parent = CreateObject("parent");
    // The parent is moved before the child exists. The child's zero local pose then reads as (5,
    // 0, 0) in the world; had its world pose been kept, it would stand at the origin.
    TransformOf(parent)->SetPosition({5, 0, 0});
    GameObject* child = CreateObject("child", TransformOf(parent));
    EXPECT_EQ(NameOf(child), "child");
    EXPECT_EQ(TransformOf(child)->parent(), parent->transform());
    EXPECT_EQ(TransformOf(child)->position(), Vector3(5, 0, 0));
    EXPECT_EQ(CreateObject("loose")->transform()->parent(), nullptr);
}

TEST(GameObjectCalls, LookupsMatchTheMembers) {
    TestRuntime rt;
    GameObject* root = CreateObject("root");
    AddComponent<Part>(root, 1);
    GameObject* shown = CreateObject("shown", TransformOf(root));
    AddComponent<Part>(shown, 2);
    AddComponent<Part>(shown, 3);
    GameObject* hidden = CreateObject("hidden", TransformOf(root));
    AddComponent<Part>(hidden, 4);
    // Its Part stays attached, so the lookups below can show when an inactive object is counted
    // and when it is not.
    SetActive(hidden, false);
    EXPECT_FALSE(ActiveSelf(hidden));
    EXPECT_FALSE(ActiveInHierarchy(hidden));
    SetLayer(shown, 7);
    EXPECT_EQ(LayerOf(shown), shown->layer());

    for (bool inactive : {false, true})
        EXPECT_EQ(Ids(GetComponentsInChildren<Part>(root, inactive)),
                  Ids(root->GetComponentsInChildren<Part>(inactive)))
            << inactive;
    EXPECT_EQ(Ids(GetComponentsInChildren<Part>(root, true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(GetComponents<Part>(shown)), (std::vector<int>{2, 3}));
    EXPECT_EQ(GetComponent<Part>(shown)->id, 2);
    EXPECT_EQ(GetComponentInChildren<Part>(hidden), nullptr);  // inactive objects are skipped unless asked
    EXPECT_EQ(GetComponentInChildren<Part>(hidden, true)->id, 4);
    // The search starts at the object itself, and here it finds the Part although the object is
    // inactive.
    EXPECT_EQ(GetComponentInParent<Part>(hidden)->id, 4);
    // The leaf has no Part of its own, so the search climbs to its parent and takes the first of
    // the two there.
    GameObject* leaf = CreateObject("leaf", TransformOf(shown));
    EXPECT_EQ(GetComponentInParent<Part>(leaf)->id, 2);
    EXPECT_EQ(GetComponent<Transform>(leaf), leaf->transform());
}

TEST(GameObjectCalls, RefToAGameObjectDiesWithIt) {
    TestRuntime rt;
    GameObject* go = CreateObject("doomed");
    Ref<GameObject> ref(go);
    EXPECT_EQ(ref.get(), go);
    // Takes effect within the call, so the reference is dead on the next line without a frame
    // being stepped.
    DestroyImmediate(go);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
}

}  // namespace
