// Game code called by the runtime may change what the runtime is walking at
// that moment: destroy or add components, start routines, drop listeners,
// create scenes. Each case below used to walk a container it had just grown
// or shrunk.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Counts lifecycle calls by component id across the whole test.
std::map<std::string, std::map<std::string, int>>* g_counts = nullptr;

// The count is taken before the callback runs, so a callback that destroys its own object or
// component has already been recorded. The callbacks are set per probe by the tests; a probe
// without one only counts.
class Probe : public Component {
public:
    std::string id;
    std::function<void(Probe&)> onDisable, onDestroy;
    explicit Probe(std::string name) : id(std::move(name)) {}
    void Awake() override { Count("Awake"); }
    void OnDisable() override {
        Count("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Count("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Count(const char* call) {
        // The map belongs to the fixture and the pointer is null outside a test body, so a probe
        // torn down after TearDown counts nothing instead of writing to it.
        if (g_counts) ++(*g_counts)[id][call];
    }
};

class ReentryTest : public ::testing::Test {
protected:
    void SetUp() override { g_counts = &counts; }
    void TearDown() override { g_counts = nullptr; }
    // Indexing inserts a zero for a pair that was never counted, so a call that did not happen
    // reads as 0.
    int CallsOf(const std::string& id, const std::string& call) { return counts[id][call]; }
    // Declared before rt, so it is destroyed after it.
    std::map<std::string, std::map<std::string, int>> counts;
    TestRuntime rt{0.02f};
};

// Destroy only queues the host, and the step tears it down. The callback then destroys something
// at once in the middle of that teardown, and each probe must still get its OnDestroy exactly
// once.
TEST_F(ReentryTest, DestroyingFromOnDestroyReachesEveryTargetOnce) {
    // Each row: what the first component's OnDestroy destroys at once.
    struct Case {
        const char* name;
        std::function<void(Probe& self, Probe& sibling, GameObject& other)> destroy;
    };
    const Case cases[] = {
        {"sibling component", [](Probe&, Probe& sibling, GameObject&) { DestroyImmediate(&sibling); }},
        {"own object", [](Probe& self, Probe&, GameObject&) { DestroyImmediate(self.gameObject()); }},
        {"another object", [](Probe&, Probe&, GameObject& other) { DestroyImmediate(&other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.clear();
        GameObject* go = GameObject::Create("host");
        auto* first = go->AddComponent<Probe>("first");
        auto* sibling = go->AddComponent<Probe>("sibling");
        // The six fillers share one id, so their calls add up under it: 6 means that the callback
        // made the teardown neither skip nor repeat a filler.
        for (int i = 0; i < 6; ++i) go->AddComponent<Probe>("filler");
        GameObject* other = GameObject::Create("other");
        other->AddComponent<Probe>("other");
        first->onDestroy = [&, sibling, other](Probe& self) { c.destroy(self, *sibling, *other); };
        Ref<GameObject> host(go), otherRef(other);

        Destroy(go);
        rt.Step();

        EXPECT_FALSE(host.alive());
        EXPECT_EQ(CallsOf("first", "OnDestroy"), 1);
        EXPECT_EQ(CallsOf("sibling", "OnDestroy"), 1);
        EXPECT_EQ(CallsOf("filler", "OnDestroy"), 6);
        EXPECT_EQ(CallsOf("sibling", "OnDisable"), 1);
        // In the third case the callback has already destroyed this object and the reference tests
        // false. In the other two it is still alive and goes here, so the total is 1 either way.
        if (otherRef) DestroyImmediate(otherRef.get());
        EXPECT_EQ(CallsOf("other", "OnDestroy"), 1);
    }
}

TEST_F(ReentryTest, ComponentsAddedWhileTheObjectIsTornDownAreTornDownToo) {
    // OnDisable adds enough components to move the object's component list.
    GameObject* go = GameObject::Create("host");
    auto* p = go->AddComponent<Probe>("adder");
    p->onDisable = [](Probe& self) {
        // The late probes have no callback of their own, so the adding ends after one round. A
        // second OnDisable on the adder would make the counts below 32 instead of 16.
        for (int i = 0; i < 16; ++i) self.gameObject()->AddComponent<Probe>("late");
    };
    Ref<GameObject> host(go);
    Destroy(go);
    rt.Step();
    EXPECT_FALSE(host.alive());
    EXPECT_EQ(CallsOf("late", "Awake"), 16);
    EXPECT_EQ(CallsOf("late", "OnDisable"), 16);
    EXPECT_EQ(CallsOf("late", "OnDestroy"), 16);
    rt.Step();  // nothing left of them in the loop
}

struct Host : Component {
    int finished = 0;
};

Routine CountAfterAFrame(Host* h) {
    co_await NextFrame{};
    ++h->finished;
}

// The predicate is taken by value, so it lives in the coroutine's own frame. What it captured by
// reference must still outlive the wait.
Routine WaitOn(std::function<bool()> predicate) { co_await WaitUntil{std::move(predicate)}; }

// The predicate answers false once and then true, starting 64 routines each time: 2 * 64 = 128
// finished. The four steps leave those started by the second asking the frame they need, and asked
// staying at 2 shows that a satisfied wait is not asked again.
TEST_F(ReentryTest, WaitPredicateMayStartRoutines) {
    auto* waiter = GameObject::Create("waiter")->AddComponent<Host>();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int asked = 0;
    waiter->StartCoroutine(WaitOn([host, &asked] {
        // Enough routines to move the task list while it is being walked.
        for (int i = 0; i < 64; ++i) host->StartCoroutine(CountAfterAFrame(host));
        return ++asked == 2;
    }));
    rt.Step(4);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(host->finished, 128);
    EXPECT_EQ(rt.runtime().runningRoutineCount(), 0u);
}

TEST_F(ReentryTest, DestroyListenerMayRemoveItselfAndAnother) {
    Runtime& r = rt.runtime();
    int firstCalls = 0, secondCalls = 0, thirdCalls = 0;
    int first = 0, second = 0;
    // The lambda captures both ids by reference because they are assigned only after
    // AddDestroyListener returns. It reads them when an object is destroyed, and by then both are
    // set.
    first = r.AddDestroyListener([&](GameObject&) {
        ++firstCalls;
        r.RemoveDestroyListener(first);
        r.RemoveDestroyListener(second);
    });
    second = r.AddDestroyListener([&](GameObject&) { ++secondCalls; });
    r.AddDestroyListener([&](GameObject&) { ++thirdCalls; });

    // Destroying "a" calls the first listener, which drops itself and the second, and then the
    // third. Destroying "b" reaches only the third, hence 1, 0 and 2.
    DestroyImmediate(GameObject::Create("a"));
    DestroyImmediate(GameObject::Create("b"));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0) << "removed before its turn";
    EXPECT_EQ(thirdCalls, 2);
}

TEST_F(ReentryTest, TearDownReachesScenesCreatedDuringIt) {
    GameObject* go = GameObject::Create("host");
    auto* p = go->AddComponent<Probe>("maker");
    p->onDestroy = [](Probe&) {
        // Several scenes so that the runtime's scene list moves.
        for (int i = 0; i < 8; ++i) {
            // This runs inside Reset, so Runtime::Get must still give the runtime being torn down.
            // The eight new scenes hold one probe each, which makes the 8 expected below.
            Scene* s = Runtime::Get().CreateScene("late" + std::to_string(i), "", -1);
            GameObject::Create("late", s)->AddComponent<Probe>("late");
        }
    };
    // The objects made above are gone after this call, so only the counts, which the fixture owns,
    // are read from here on.
    Runtime::Reset();
    EXPECT_EQ(CallsOf("maker", "OnDestroy"), 1);
    EXPECT_EQ(CallsOf("late", "OnDestroy"), 8);
}

TEST_F(ReentryTest, UnloadingASceneWhoseRootsDestroyEachOther) {
    Scene* next = rt.runtime().CreateScene("next", "", -1);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    // Both objects are roots of the scene being replaced. Destroying a takes b out of the roots
    // before its own turn, and the unload must neither skip b's OnDestroy nor call it again.
    a->AddComponent<Probe>("a")->onDestroy = [b](Probe&) { DestroyImmediate(b); };
    rt.runtime().ReplaceActiveScene(next);
    EXPECT_EQ(CallsOf("a", "OnDestroy"), 1);
    EXPECT_EQ(CallsOf("b", "OnDestroy"), 1);
}

}  // namespace
