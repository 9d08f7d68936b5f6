#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "game/core/Notification.h"
#include "support/TestRuntime.h"

using engine::GameObject;
using TopDownShooter::Notification;

namespace {

struct Log {
    std::vector<std::string> lines;
};

struct Watcher {
    Log* log = nullptr;
    std::string name;
    void Hit(int v) { log->lines.push_back(name + " hit " + std::to_string(v)); }
    void Other(int v) { log->lines.push_back(name + " other " + std::to_string(v)); }
};

struct HitListener : engine::Component {
    Log* log = nullptr;
    void Hit(int v) { log->lines.push_back("component " + std::to_string(v)); }
};

class NotificationTest : public ::testing::Test {
protected:
    engine::testing::TestRuntime rt;
    Log log;
};

TEST_F(NotificationTest, OrderDuplicatesAndRemovalByTargetAndMethod) {
    Notification<int> onHit;
    Watcher a{&log, "a"}, b{&log, "b"};
    onHit.Add(&a, &Watcher::Hit);
    onHit.Add(&b, &Watcher::Hit);
    onHit.Add(&a, &Watcher::Other);
    onHit.Add(&a, &Watcher::Hit);
    // Another method of the same type, or another target, is not the same callback.
    onHit.Remove(&b, &Watcher::Other);
    onHit.Remove(&a, &Watcher::Hit);  // the first of the two copies
    onHit.Invoke(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b hit 3", "a other 3", "a hit 3"}));
    EXPECT_EQ(onHit.size(), 3u);
}

TEST_F(NotificationTest, DestroyedListenerIsSkippedNotCalled) {
    Notification<int> onHit;
    Watcher plain{&log, "plain"};
    GameObject* go = engine::CreateObject("listener");
    auto* listener = engine::AddComponent<HitListener>(go);
    listener->log = &log;
    onHit.Add(listener, &HitListener::Hit);
    onHit.Add(&plain, &Watcher::Hit);
    onHit.Invoke(1);
    engine::Destroy(go);  // never removes its callback
    rt.Step();
    onHit.Invoke(2);  // would touch freed memory (and fail under a sanitizer) if it ran
    EXPECT_EQ(log.lines, (std::vector<std::string>{"component 1", "plain hit 1", "plain hit 2"}));
}

// Callbacks that change the list they are called from.
struct Changer {
    Notification<int>* list = nullptr;
    Watcher* late = nullptr;
    Watcher* victim = nullptr;
    Log* log = nullptr;
    int nested = 0;
    void AddLate(int v) {
        log->lines.push_back("add " + std::to_string(v));
        list->Add(late, &Watcher::Hit);
    }
    void RemoveVictim(int v) {
        log->lines.push_back("remove " + std::to_string(v));
        list->Remove(victim, &Watcher::Hit);
    }
    void Nest(int v) {
        log->lines.push_back("nest " + std::to_string(v));
        if (nested++ == 0) list->Invoke(v + 10);
    }
};

TEST_F(NotificationTest, ChangesDuringInvokeTakeEffectAtTheNextInvoke) {
    Notification<int> onHit;
    Watcher late{&log, "late"}, victim{&log, "victim"};
    Changer changer{&onHit, &late, &victim, &log};
    // The list grows far past its storage while it is walked, and loses an entry.
    std::vector<Watcher> crowd(40, Watcher{&log, "crowd"});
    struct Grower {
        Notification<int>* list;
        std::vector<Watcher>* crowd;
        void Grow(int) {
            for (auto& w : *crowd) list->Add(&w, &Watcher::Other);
        }
    } grower{&onHit, &crowd};
    onHit.Add(&changer, &Changer::AddLate);
    onHit.Add(&changer, &Changer::RemoveVictim);
    onHit.Add(&grower, &Grower::Grow);
    onHit.Add(&changer, &Changer::Nest);
    onHit.Add(&victim, &Watcher::Hit);
    onHit.Invoke(1);
    // The outer pass runs the list as it began; the nested one sees the list
    // as it was when it began (late added, victim removed, the crowd in).
    std::vector<std::string> expected = {"add 1", "remove 1", "nest 1", "add 11", "remove 11"};
    expected.push_back("nest 11");
    expected.push_back("late hit 11");
    for (size_t i = 0; i < crowd.size(); ++i) expected.push_back("crowd other 11");
    expected.push_back("victim hit 1");  // removed during this pass, after its turn was fixed
    EXPECT_EQ(log.lines, expected);

    log.lines.clear();
    onHit.Remove(&grower, &Grower::Grow);
    onHit.Remove(&changer, &Changer::AddLate);
    onHit.Remove(&changer, &Changer::Nest);
    for (int pass = 0; pass < 2; ++pass)  // both passes grew the crowd
        for (auto& w : crowd) onHit.Remove(&w, &Watcher::Other);
    onHit.Invoke(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"remove 2", "late hit 2", "late hit 2"}))
        << "each of the two passes added one late callback; the victim is gone";
}

// A character's death may take its health, and the list with it, away while
// the list runs; the callbacks after the one that did it still have their turn.
struct Owner {
    std::unique_ptr<Notification<int>> onDie = std::make_unique<Notification<int>>();
    void Vanish(int) { onDie.reset(); }
    void Nest(int v) {
        if (v == 1) onDie->Invoke(2);
    }
};

TEST_F(NotificationTest, ListDestroyedByItsOwnCallbackFinishesItsWalk) {
    Owner owner;
    Watcher before{&log, "before"}, after{&log, "after"};
    struct AddWhileAlive {
        Owner* owner;
        Watcher* w;
        void Add(int) {
            if (owner->onDie) owner->onDie->Add(w, &Watcher::Other);  // sets the walked list aside
        }
    } adder{&owner, &after};
    owner.onDie->Add(&before, &Watcher::Hit);
    owner.onDie->Add(&owner, &Owner::Nest);
    owner.onDie->Add(&adder, &AddWhileAlive::Add);
    owner.onDie->Add(&owner, &Owner::Vanish);
    owner.onDie->Add(&after, &Watcher::Hit);
    owner.onDie->Invoke(1);  // the nested Invoke(2) changes, then destroys the list; both walks go on
    EXPECT_FALSE(owner.onDie);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"before hit 1", "before hit 2", "after hit 2", "after hit 1"}));
}

}  // namespace
