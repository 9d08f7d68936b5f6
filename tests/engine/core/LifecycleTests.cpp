/*
 * Records the callbacks a component receives and compares them, in order, with what object
 * creation, activation, stepping and destruction should cause. Recorder components write through
 * one global pointer into a list owned by the running test, which has to set that pointer first
 * and clear it before the list goes away. Most checks clear the list just before the action of
 * interest, so that it holds that action's calls alone. Further tests cover handles to destroyed
 * objects, scene lookups, transforms, rotations and the seeded random numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Points at a list the running test owns. Null means that nobody is recording.
std::vector<std::string>* g_calls = nullptr;

// Calls made while no list is set are dropped, so a Recorder may outlive the test's recording.
void Note(const std::string& call) {
    if (g_calls) g_calls->push_back(call);
}

// Prefixes every call with its id, so that one list can show how the calls of several components
// interleave.
class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void FixedUpdate() override { Note(id + ".FixedUpdate"); }
    void Update() override { Note(id + ".Update"); }
    void LateUpdate() override { Note(id + ".LateUpdate"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};

// TearDown clears the pointer before the members are destroyed, so callbacks run by the runtime's
// own shutdown are not written anywhere. The list is declared before the runtime and therefore
// also outlives it.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    TestRuntime rt{0.02f};  // one fixed step per frame
};

TEST_F(LifecycleTest, CallsInPlayerLoopOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before it returns. Start waits for the first
    // frame, where it comes ahead of FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    rt.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    // The object still gets a full round of updates in this frame before it is disabled and
    // destroyed.
    rt.Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    // Adding to an inactive object holds back Awake as well as OnEnable, and stepping frames does
    // not bring them on.
    auto* r = go->AddComponent<Recorder>();
    rt.Step();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    // Awake does not appear again: waking happens once, while OnEnable and OnDisable follow each
    // change of the component's or the object's state.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdated) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Switched off before the first frame, so the empty list also shows that Start is held back
    // and not just the updates.
    r->SetEnabled(false);
    calls.clear();
    rt.Step(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>("c");
    calls.clear();
    // The parent's flag is the one that changes. The child keeps its own flag set but is no longer
    // active in the hierarchy, and its component is told through OnDisable.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, InstantiateWakesWholeHierarchyAfterBuilding) {
    // The prefab adds this component ahead of the Recorder. If Awake ran as soon as a component
    // was added, it would find no sibling, so sawSibling proves that waking waits until the whole
    // object is built.
    struct NeedsSibling : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    Prefab prefab("Crate", [](GameObject& root) {
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>("crate");
    });
    GameObject* go = Instantiate(prefab, Vector3(1, 2, 3), kIdentity);
    EXPECT_EQ(go->name(), "Crate(Clone)");
    EXPECT_TRUE(go->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(calls, (std::vector<std::string>{"crate.Awake", "crate.OnEnable"}));
}

TEST(Handles, GoDeadOnDestruction) {
    TestRuntime rt;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Component>();
    Ref<GameObject> goRef(go);
    Ref<Component> cRef(r);
    rt.Step();
    EXPECT_EQ(goRef.get(), go);
    Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the frame ends";
    rt.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(cRef);
    // A new object in the recycled slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("b");
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

// New objects fill the lowest free slots, whatever order the old ones went in:
// the table, and every cache kept by slot, stays as large as the objects alive at once.
TEST(Handles, NewObjectsTakeTheLowestFreeSlots) {
    TestRuntime rt;
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 6; ++i) objects.push_back(std::make_unique<Object>());
    std::vector<uint32_t> slots;
    for (auto& o : objects) slots.push_back(o->handle().slot);
    // Freed in a mixed order that differs from the expected refill of 1, 2, 4, 5, so neither
    // last-freed-first nor first-freed-first reuse would pass. Objects 0 and 3 stay alive and keep
    // their slots.
    for (int i : {4, 1, 5, 2}) objects[static_cast<size_t>(i)].reset();
    for (int expected : {1, 2, 4, 5}) {
        auto fresh = std::make_unique<Object>();
        EXPECT_EQ(fresh->handle().slot, slots[static_cast<size_t>(expected)]);
        EXPECT_EQ(Object::Resolve(fresh->handle()), fresh.get());
        // Kept alive, or its slot would be free again and the next object would take the same one.
        objects.push_back(std::move(fresh));
    }
}

TEST(Destruction, DelayedAndChildrenFirst) {
    TestRuntime rt(0.1f);
    std::vector<std::string> calls;
    g_calls = &calls;
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>("c");
    rt.Step();
    calls.clear();
    Ref<GameObject> ref(parent);
    // At 0.1 seconds a frame, four steps reach 0.4 and the object is still there; two more reach
    // 0.6, past the delay of 0.5.
    Destroy(parent, 0.5f);
    rt.Step(4);
    EXPECT_TRUE(ref);
    calls.clear();
    rt.Step(2);
    EXPECT_FALSE(ref);
    // The recorded frames also contain updates, so the list is narrowed to names with "OnD", which
    // OnDisable and OnDestroy share. The whole tree is disabled before any of it is destroyed,
    // with the child ahead of its parent both times.
    std::vector<std::string> ends;
    for (auto& c : calls)
        if (c.find("OnD") != std::string::npos) ends.push_back(c);
    EXPECT_EQ(ends, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    // The runtime was declared before the list and so is destroyed after it. Left set, the pointer
    // would dangle while the runtime shuts down.
    g_calls = nullptr;
}

TEST(Scene, LookupsSeeActiveObjectsOnly) {
    TestRuntime rt;
    struct Marker : Component {};
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Marker>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Marker>();
    b->SetTag("Player");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Marker>();
    // Leaves two active markers, which is why the count below is 2 and not 3.
    c->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>()->gameObject(), a);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindWithTag("Player"), b);
    EXPECT_EQ(FindWithTag("Enemy"), nullptr);
}

TEST(Transform, WorldAndLocalQueries) {
    TestRuntime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The parent's quarter turn about y swings the child's local z onto world x, so one unit ahead
    // of x = 10 is x = 11.
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    Vector3 f = child->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    Vector3 back = parent->transform()->InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-4);
    // Reparenting with the world pose kept.
    child->transform()->SetParent(nullptr, true);
    // Without a parent, local and world positions are the same, so keeping the world pose gives
    // 11.
    EXPECT_NEAR(child->transform()->localPosition().x, 11, 1e-4);
}

TEST(Transform, EveryMoveAboveAChildChangesItsStampAndItsWorld) {
    TestRuntime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* arm = GameObject::Create("arm");
    GameObject* hand = GameObject::Create("hand");
    arm->transform()->SetParent(root->transform(), false);
    hand->transform()->SetParent(arm->transform(), false);
    hand->transform()->SetLocalPosition({0, 0, 1});
    // The stamp is read without asking for the hand's position first, so it must also work while
    // the cached world pose is out of date.
    const uint64_t seen = hand->transform()->changeStamp();  // recorded while the hand's world is stale
    root->transform()->SetPosition({5, 0, 0});
    const uint64_t afterFirst = hand->transform()->changeStamp();
    EXPECT_NE(afterFirst, seen);
    root->transform()->SetPosition({7, 0, 0});  // again, before anyone read the hand's world
    // The hand was already stale from the first move. Marking it stale once and skipping later
    // moves would leave the stamp unchanged here and hide the second move from whoever recorded
    // it.
    EXPECT_NE(hand->transform()->changeStamp(), afterFirst);
    EXPECT_NEAR(hand->transform()->position().x, 7, 1e-4);
    const uint64_t settled = hand->transform()->changeStamp();
    EXPECT_EQ(hand->transform()->changeStamp(), settled) << "nothing moved";
    arm->transform()->SetLocalRotation(Euler(0, 90, 0));
    EXPECT_NE(hand->transform()->changeStamp(), settled);
    // The quarter turn carries the hand's unit of local z onto x: 7 + 1 = 8.
    EXPECT_NEAR(hand->transform()->position().x, 8, 1e-4) << "the turned arm swings the hand";
}

TEST(Math, EulerAppliesZThenXThenY) {
    // The order shows in the result: with Y applied first, forward would turn to +x, the turn
    // about X would leave it there, and y would be 0 instead of -1.
    Quaternion q = Euler(90, 90, 0);
    // X turns forward down, then Y turns that about the vertical: stays down.
    Vector3 f = q * Vec3::forward;
    EXPECT_NEAR(f.y, -1, 1e-4);
    Vector3 e = EulerAngles(Euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    Quaternion look = LookRotation({1, 0, 0});
    Vector3 lf = look * Vec3::forward;
    EXPECT_NEAR(lf.x, 1, 1e-4);
}

TEST(RandomTest, SeededAndInRange) {
    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.f, 1.f));
    Random::InitState(7);
    // Exact equality is intended: the same seed must repeat the same numbers, not merely close
    // ones.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], Random::Range(0.f, 1.f));
    // The integer range leaves out its upper end, so 2 is the largest value of Range(0, 3). Seeing
    // it in 2000 draws shows that the range does not stop one short.
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMax);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
