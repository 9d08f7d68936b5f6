/*
 * Exercises the event bus that maps names to handlers, either global or scoped to one scene
 * object. Tests register methods or functions under a name, execute it with arguments, and compare
 * what the listeners recorded. They cover how declared argument types select handlers, the order
 * and identity of registrations, and what happens when handlers add, remove, nest, throw or lose
 * their target while a pass is running. Registrations hold plain pointers to their targets, so a
 * listener must stay at one address for as long as its handler can run.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/EventTest.h"
#include "game/core/MinMaxStruct.h"
#include "support/TestRuntime.h"

using namespace game;
using engine::GameObject;

namespace {

// A small item hierarchy like the game's: interfaces and records.
struct ICategory {
    virtual ~ICategory() = default;
    // The two interfaces carry different tags, so reading 7 and 9 back proves that a handler got a
    // properly converted pointer for both parameters.
    int categoryTag = 7;
};
struct IInventory {
    virtual ~IInventory() = default;
    int inventoryTag = 9;
};
struct Category : ICategory {
    double padding = 0;
};
struct Record : IInventory {};
struct WeaponRecord : Record {};
struct UndeclaredCategory : ICategory {};  // no conversion declared for it
enum class Kind { None, Object };

}  // namespace

// Conversions are declared one step at a time and are followed as a chain: a WeaponRecord reaches
// an IInventory parameter by way of Record, with no direct declaration between the two.
TDS_EVENT_CONVERSION(Category, ICategory);
TDS_EVENT_CONVERSION(Record, IInventory);
TDS_EVENT_CONVERSION(WeaponRecord, Record);

namespace {

// Methods append a text with what they received, so one vector comparison checks which handlers
// ran, in what order and with what values.
struct Listener {
    std::vector<std::string> calls;
    void NoArgs() { calls.push_back("none"); }
    void TakesInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakesFloat(float) { calls.push_back("float"); }
    void TakesBool(bool b) { calls.push_back(b ? "bool true" : "bool false"); }
    void TakesKind(Kind) { calls.push_back("kind"); }
    void TakesIntString(int v, std::string s) { calls.push_back(std::to_string(v) + " " + s); }
    void TakesInterfaces(ICategory* c, IInventory* i) {
        calls.push_back("interfaces " + std::to_string(c->categoryTag) + " " + std::to_string(i->inventoryTag));
    }
    void TakesWeapon(ICategory*, WeaponRecord*) { calls.push_back("weapon"); }
    void TakesMinMax(MinMaxStruct m) { calls.push_back("minmax " + std::to_string(int(m.current))); }
    // Summing makes a lost or repeated argument visible: 1 to 6 must give 21.
    void TakesSix(int a, int b, int c, int d, int e, int f) {
        calls.push_back("six " + std::to_string(a + b + c + d + e + f));
    }
};

// The runtime is declared before the listener, so it is constructed first and destroyed last.
class BusTest : public ::testing::Test {
protected:
    TestRuntime rt;
    Listener l;
};

// All ten handlers share one name, so an execution offers its arguments to the whole list. The
// expected texts therefore prove both that the right handlers ran and that the others were passed
// over.
TEST_F(BusTest, MatchingRulesByDeclaredType) {
    EventHandler::RegisterEvent("E", &l, &Listener::NoArgs);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesInt);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesFloat);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesBool);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesKind);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesIntString);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesInterfaces);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesWeapon);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesMinMax);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesSix);
    Category category;
    WeaponRecord weapon;
    // C++ itself would convert this pointer to ICategory*, but the bus goes by declared
    // conversions, so it reaches no handler.
    UndeclaredCategory undeclared;
    struct Case {
        const char* what;
        std::function<void()> execute;
        std::vector<std::string> expected;
    };
    // Number types are matched without the usual C++ conversions: 3 reaches the int handler but
    // not the float or bool one. Where several handlers match, the expected texts stand in
    // registration order.
    std::vector<Case> cases = {
        {"no arguments", [] { EventHandler::ExecuteEvent("E"); }, {"none"}},
        {"int", [] { EventHandler::ExecuteEvent("E", 3); }, {"int 3"}},
        {"float reaches no int handler", [] { EventHandler::ExecuteEvent("E", 3.5f); }, {"float"}},
        {"bool", [] { EventHandler::ExecuteEvent("E", true); }, {"bool true"}},
        {"enum reaches no int handler", [] { EventHandler::ExecuteEvent("E", Kind::Object); }, {"kind"}},
        {"string literal counts as string", [] { EventHandler::ExecuteEvent("E", 5, "asd"); }, {"5 asd"}},
        {"wrong order matches nothing", [] { EventHandler::ExecuteEvent("E", std::string("x"), 5); }, {}},
        {"struct value",
         [] {
             EventHandler::ExecuteEvent("E", MinMaxStruct{0, 10, 4});
         },
         {"minmax 4"}},
        {"six arguments", [] { EventHandler::ExecuteEvent("E", 1, 2, 3, 4, 5, 6); }, {"six 21"}},
        // Declared as the records, received as the interfaces they implement.
        {"declared classes reach interface handlers",
         [&] { EventHandler::ExecuteEvent<Category*, Record*>("E", &category, &weapon); },
         {"interfaces 7 9"}},
        // What counts is the declared type: a Record that happens to be a weapon does not reach a weapon handler.
        {"run-time class does not count",
         [&] { EventHandler::ExecuteEvent<Category*, Record*>("E", &category, static_cast<Record*>(&weapon)); },
         {"interfaces 7 9"}},
        {"declared weapon reaches both",
         [&] { EventHandler::ExecuteEvent<Category*, WeaponRecord*>("E", &category, &weapon); },
         {"interfaces 7 9", "weapon"}},
        {"declared as the interfaces themselves",
         [&] { EventHandler::ExecuteEvent<ICategory*, IInventory*>("E", &category, &weapon); },
         {"interfaces 7 9"}},
        {"undeclared conversion matches nothing",
         [&] { EventHandler::ExecuteEvent<UndeclaredCategory*, Record*>("E", &undeclared, &weapon); },
         {}},
    };
    for (auto& c : cases) {
        // The handlers stay registered across the cases; only the record is emptied, so a case
        // sees just its own calls.
        l.calls.clear();
        c.execute();
        EXPECT_EQ(l.calls, c.expected) << c.what;
    }
}

// Registering the same target and method twice is kept as two entries. The list here is l, other,
// l, so one execution calls l twice and other once.
TEST_F(BusTest, RegistrationOrderDuplicatesAndUnregistration) {
    Listener other;
    EventHandler::RegisterEvent("E", &l, &Listener::TakesInt);
    EventHandler::RegisterEvent("E", &other, &Listener::TakesInt);
    EventHandler::RegisterEvent("E", &l, &Listener::TakesInt);
    EventHandler::ExecuteEvent("E", 1);
    EXPECT_EQ(l.calls.size(), 2u);
    EXPECT_EQ(other.calls.size(), 1u);
    // One unregistration removes one copy, the first.
    EventHandler::UnregisterEvent("E", &l, &Listener::TakesInt);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("E"), 2u);
    // Never registered, or an unknown name: nothing changes.
    EventHandler::UnregisterEvent("E", &l, &Listener::TakesFloat);
    EventHandler::UnregisterEvent("Nope", &l, &Listener::TakesInt);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("E"), 2u);
    EventHandler::UnregisterEvent("E", &l, &Listener::TakesInt);
    EventHandler::UnregisterEvent("E", &other, &Listener::TakesInt);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("E"), 0u);
    // A count of zero and a missing entry are different states: removing the last handler leaves
    // the name known to the bus with an empty list.
    EXPECT_TRUE(EventHandler::HasGlobalEntry("E")) << "an emptied list keeps its entry";
    // White-space names are never entered.
    EventHandler::RegisterEvent("   ", &l, &Listener::TakesInt);
    EventHandler::RegisterEvent("", &l, &Listener::TakesInt);
    EXPECT_FALSE(EventHandler::HasGlobalEntry("   "));
    EXPECT_FALSE(EventHandler::HasGlobalEntry(""));
}

// Registration follows the enabled state, so the disable must name the same object, event, target
// and method as the enable for the entry to be found again.
struct Shooter : engine::Component {
    int shots = 0;
    void OnEnable() override { EventHandler::RegisterEvent(gameObject(), EVENTS::SHOOT, this, &Shooter::Shoot); }
    void OnDisable() override { EventHandler::UnregisterEvent(gameObject(), EVENTS::SHOOT, this, &Shooter::Shoot); }
    void Shoot() { ++shots; }
};

TEST_F(BusTest, ScopedEventsReachOnlyTheSender) {
    GameObject* player = engine::CreateObject("Player");
    GameObject* bot = engine::CreateObject("Bot");
    auto* playerShooter = engine::AddComponent<Shooter>(player);
    auto* botShooter = engine::AddComponent<Shooter>(bot);
    // Not attached to a scene object, so it gets no scoped registration through OnEnable; the
    // global one below is its only way to be called.
    Shooter globalShooter;
    EventHandler::RegisterEvent(EVENTS::SHOOT, &globalShooter, &Shooter::Shoot);

    EventHandler::ExecuteEvent(player, EVENTS::SHOOT);
    EXPECT_EQ(playerShooter->shots, 1);
    EXPECT_EQ(botShooter->shots, 0);
    EXPECT_EQ(globalShooter.shots, 0) << "a scoped execution runs no global handler";
    EventHandler::ExecuteEvent(EVENTS::SHOOT);
    EXPECT_EQ(globalShooter.shots, 1);
    EXPECT_EQ(playerShooter->shots, 1) << "a global execution runs no scoped handler";
    // The cast selects the overload that takes a sender. An absent sender does not fall back to
    // the global handlers or to other objects; the total of 1 is still the player's first shot.
    EventHandler::ExecuteEvent(static_cast<GameObject*>(nullptr), EVENTS::SHOOT);
    EXPECT_EQ(playerShooter->shots + botShooter->shots, 1) << "an absent sender matches nothing";
    // Disabling unregisters.
    playerShooter->SetEnabled(false);
    EventHandler::ExecuteEvent(player, EVENTS::SHOOT);
    EXPECT_EQ(playerShooter->shots, 1);
}

// The destroyed object is registered under two names, while only A is executed afterwards. B must
// vanish as well, which shows that the purge is not limited to the executed event.
TEST_F(BusTest, DestroyedSceneObjectsArePurgedFromEveryEvent) {
    Listener a, b;
    GameObject* keep = engine::CreateObject("keep");
    GameObject* gone = engine::CreateObject("gone");
    EventHandler::RegisterEvent(keep, "A", &a, &Listener::NoArgs);
    EventHandler::RegisterEvent(gone, "A", &b, &Listener::NoArgs);
    EventHandler::RegisterEvent(gone, "B", &b, &Listener::NoArgs);
    EXPECT_EQ(EventHandler::ScopedObjectCount("A"), 2u);
    engine::Destroy(gone);
    // Lets the destruction take effect, so that the next execution meets an object that is really
    // gone.
    rt.Step();
    EventHandler::ExecuteEvent(keep, "A");
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_TRUE(b.calls.empty());
    EXPECT_EQ(EventHandler::ScopedObjectCount("A"), 1u);
    EXPECT_EQ(EventHandler::ScopedEventNames(), (std::vector<std::string>{"A"})) << "B had only the destroyed object";
    // Registration for a destroyed or absent object does nothing.
    EventHandler::RegisterEvent(static_cast<GameObject*>(nullptr), "C", &a, &Listener::NoArgs);
    EXPECT_EQ(EventHandler::ScopedObjectCount("C"), 0u);
}

TEST_F(BusTest, ScopedLookupDoesNotDependOnOtherObjects) {
    // Many registered objects; the sender's handler still runs exactly once, and others not at all.
    std::vector<GameObject*> objects;
    // The bus keeps the raw pointer, so listeners are allocated one by one; stored directly in the
    // vector, they would move whenever it grew.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(engine::CreateObject("o"));
        listeners.push_back(std::make_unique<Listener>());
        EventHandler::RegisterEvent(objects.back(), "S", listeners.back().get(), &Listener::TakesInt);
    }
    EventHandler::ExecuteEvent(objects[150], "S", 4);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(listeners[i]->calls.size(), i == 150 ? 1u : 0u);
}

struct Nester {
    std::vector<std::string>* log;
    int depth = 0;
    Listener late;
    void Outer() {
        log->push_back("outer");
        // Only the first call nests and adds a handler; without this guard, Outer would execute
        // its own event without end.
        if (depth++ == 0) {
            EventHandler::ExecuteEvent("E");  // nested: runs to its end first
            EventHandler::RegisterEvent("E", &late, &Listener::NoArgs);
        }
    }
    void Second() { log->push_back("second"); }
};

// The outer call logs first and then starts a full nested pass, which logs outer and second; only
// then does the interrupted pass go on to its own second. In the later execution the depth is
// already 2, so nothing nests and the added handler runs once.
TEST_F(BusTest, NestingAndHandlersAddedDuringAPass) {
    std::vector<std::string> log;
    Nester n{&log, 0, {}};
    EventHandler::RegisterEvent("E", &n, &Nester::Outer);
    EventHandler::RegisterEvent("E", &n, &Nester::Second);
    EventHandler::ExecuteEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "second", "second"}));
    EXPECT_TRUE(n.late.calls.empty()) << "a handler added during the pass waits for the next execution";
    EventHandler::ExecuteEvent("E");
    EXPECT_EQ(n.late.calls.size(), 1u);
}

// Removes its own entry from within the call, which changes the list while the pass is still
// working on it.
struct SelfRemover {
    int runs = 0;
    void Run() {
        ++runs;
        EventHandler::UnregisterEvent("E", this, &SelfRemover::Run);
    }
};

TEST_F(BusTest, HandlerRemovingItselfDoesNotBreakThePass) {
    SelfRemover a, b;
    EventHandler::RegisterEvent("E", &a, &SelfRemover::Run);
    EventHandler::RegisterEvent("E", &b, &SelfRemover::Run);
    EventHandler::ExecuteEvent("E");
    EventHandler::ExecuteEvent("E");
    EXPECT_EQ(a.runs, 1);
    // The test leaves open whether b gets its turn, but ties the two results together: with b.runs
    // at 0 its entry must still be there, and with 1 it must be gone.
    EXPECT_LE(b.runs, 1);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("E"), 1u - b.runs);
}

// Handlers are called straight at their method's code where the method can
// be; each way a method can sit on its target must still reach the right code
// with the right object.
struct Tagged {
    virtual ~Tagged() = default;
    std::vector<std::string>* log = nullptr;
    virtual void Hit(int v) { log->push_back("base " + std::to_string(v)); }
    void Plain(int v) { log->push_back("plain " + std::to_string(v)); }
};
// As the first base of Derived it takes up the front of the object, so Tagged and Second lie
// further in and a handler needs an adjusted object pointer to reach them.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct Second {
    std::string tag = "second";
    std::vector<std::string>* log = nullptr;
    void Named(const std::string& s) { log->push_back(tag + " " + s); }
    void Copied(std::string s) { log->push_back(tag + " copy " + s); }
    void Edited(std::string& s) { log->push_back(tag + " edit " + s); }
};
// Both Tagged and Second bring a log pointer of their own, so uses inside Derived must be
// qualified and the test has to set the two separately.
struct Derived : Padding, Tagged, Second {
    void Hit(int v) override { Tagged::log->push_back("derived " + std::to_string(v)); }
};

// Targets are passed as Derived while the methods belong to its bases. Each case uses its own
// event name, so exactly one handler can answer, and a wrong object pointer would spoil the tag or
// the log it writes to.
TEST_F(BusTest, HandlersReachTheirMethodWhereverItSits) {
    std::vector<std::string> log;
    Derived d;
    d.Tagged::log = &log;
    d.Second::log = &log;
    struct Case {
        const char* what;
        std::function<void()> registerIt;
        std::function<void()> execute;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"virtual method runs the override", [&] { EventHandler::RegisterEvent("V", &d, &Tagged::Hit); },
         [] { EventHandler::ExecuteEvent("V", 1); }, "derived 1"},
        {"method of a second base gets that base's object",
         [&] { EventHandler::RegisterEvent("P", &d, &Tagged::Plain); }, [] { EventHandler::ExecuteEvent("P", 2); },
         "plain 2"},
        {"const reference parameter", [&] { EventHandler::RegisterEvent("S", &d, &Second::Named); },
         [] { EventHandler::ExecuteEvent("S", std::string("a")); }, "second a"},
        {"parameter by value", [&] { EventHandler::RegisterEvent("C", &d, &Second::Copied); },
         [] { EventHandler::ExecuteEvent("C", "b"); }, "second copy b"},
        {"non-const reference parameter", [&] { EventHandler::RegisterEvent("R", &d, &Second::Edited); },
         [] { EventHandler::ExecuteEvent("R", std::string("c")); }, "second edit c"},
    };
    for (auto& c : cases) {
        log.clear();
        c.registerIt();
        c.execute();
        EXPECT_EQ(log, (std::vector<std::string>{c.expected})) << c.what;
    }
    // Unregistration finds each of them by target and method: another method
    // of the same type on the same target is another handler.
    EventHandler::UnregisterEvent("V", &d, &Tagged::Plain);
    EventHandler::UnregisterEvent("P", &d, &Tagged::Hit);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("V") + EventHandler::GlobalHandlerCount("P"), 2u);
    EventHandler::UnregisterEvent("V", &d, &Tagged::Hit);
    EventHandler::UnregisterEvent("S", &d, &Second::Named);
    EXPECT_EQ(EventHandler::GlobalHandlerCount("V") + EventHandler::GlobalHandlerCount("S"), 0u);
}

// A function handler that grows its own list while it runs (so the list
// moves) and then unregisters itself must still finish with its own state.
TEST_F(BusTest, FunctionHandlerSurvivesItsListMovingAndItsRemoval) {
    // Sized once and never grown, so the addresses handed to the bus remain valid throughout the
    // test.
    std::vector<Listener> extra(64);
    std::string seen;
    // Only the address matters: together with the name "grower" it identifies the function
    // handler.
    const int owner = 0;
    std::string state = "a state longer than any short-string buffer";
    // The string is captured by value and so lives inside the handler itself. Reading it after the
    // list has grown and the entry has been removed shows whether the running function was kept
    // alive.
    EventHandler::RegisterEvent("F", EventListener::Function<>(&owner, "grower", std::function<void()>([&, state] {
                                    for (auto& e : extra) EventHandler::RegisterEvent("F", &e, &Listener::NoArgs);
                                    // The function passed here is empty, yet the entry is found,
                                    // because owner and name decide the match and not the
                                    // callable.
                                    EventHandler::UnregisterEvent(
                                        "F", EventListener::Function<>(&owner, "grower", std::function<void()>()));
                                    seen = state;
                                })));
    EventHandler::ExecuteEvent("F");
    EXPECT_EQ(seen, state);
    EXPECT_TRUE(extra[0].calls.empty()) << "added during the pass";
    EventHandler::ExecuteEvent("F");
    EXPECT_EQ(extra[63].calls.size(), 1u);
    // One grower plus 64 additions minus the grower leaves 64. Had it run again in the second
    // execution, the additions would have doubled.
    EXPECT_EQ(EventHandler::GlobalHandlerCount("F"), 64u);
}

// A lone handler is called without the walk; it may still replace itself.
struct Replacer {
    std::vector<Listener>* others = nullptr;
    int runs = 0;
    void Run(int) {
        ++runs;
        EventHandler::UnregisterEvent("LONE", this, &Replacer::Run);
        for (auto& o : *others) EventHandler::RegisterEvent("LONE", &o, &Listener::TakesInt);
    }
};

// The first execution must reach only the replacer, although 40 matching handlers exist by the
// time it returns. The second reaches those with the value 2 and no longer finds the replacer.
TEST_F(BusTest, LoneHandlerMayReplaceItselfWhileRunning) {
    std::vector<Listener> others(40);
    Replacer r{&others};
    EventHandler::RegisterEvent("LONE", &r, &Replacer::Run);
    EventHandler::ExecuteEvent("LONE", 1);
    EXPECT_EQ(r.runs, 1);
    EXPECT_TRUE(others[0].calls.empty()) << "registered during the execution";
    EventHandler::ExecuteEvent("LONE", 2);
    EXPECT_EQ(r.runs, 1);
    EXPECT_EQ(others[39].calls, (std::vector<std::string>{"int 2"}));
}

struct ScopedRemover : engine::Component {
    engine::Component* victim = nullptr;
    int runs = 0;
    void Run() {
        ++runs;
        victim->SetEnabled(false);  // unregisters the victim's handler
        // A new scene object joins the table while it is walked.
        GameObject* late = engine::CreateObject("late");
        // The new component has no victim set, which does no harm here because the event is never
        // executed for the late object.
        EventHandler::RegisterEvent(late, "SHOOT", engine::AddComponent<ScopedRemover>(late), &ScopedRemover::Run);
    }
};

// Both handlers belong to one sender, and the remover runs first. The shooter's entry must be
// passed over in the pass already under way, not just in the next one.
TEST_F(BusTest, ScopedHandlerDisabledDuringThePassDoesNotRun) {
    GameObject* hero = engine::CreateObject("hero");
    auto* remover = engine::AddComponent<ScopedRemover>(hero);
    auto* shooter = engine::AddComponent<Shooter>(hero);  // registers on enable
    EventHandler::RegisterEvent(hero, "SHOOT", remover, &ScopedRemover::Run);
    remover->victim = shooter;
    // The shooter registered first, so reorder: remove and add it back behind the remover.
    shooter->SetEnabled(false);
    shooter->SetEnabled(true);
    EventHandler::ExecuteEvent(hero, "SHOOT");
    EXPECT_EQ(remover->runs, 1);
    EXPECT_EQ(shooter->shots, 0) << "disabled by an earlier handler of the same pass";
    // The two are the hero and the object created by the remover's first run. The check has to
    // come before the second execution, which adds one more.
    EXPECT_EQ(EventHandler::ScopedObjectCount("SHOOT"), 2u) << "the object registered during the pass stays";
    EventHandler::ExecuteEvent(hero, "SHOOT");
    EXPECT_EQ(remover->runs, 2);
    EXPECT_EQ(shooter->shots, 0);
}

TEST_F(BusTest, DestroyedComponentsHandlerIsSkippedNotCalled) {
    // A component destroyed without unregistering must not be called on freed memory.
    GameObject* go = engine::CreateObject("x");
    auto* s = engine::AddComponent<Shooter>(go);
    // This extra global registration is not covered by OnDisable, which removes just the scoped
    // one, so it outlives the component.
    EventHandler::RegisterEvent("G", s, &Shooter::Shoot);
    engine::Destroy(go);
    rt.Step();
    EventHandler::ExecuteEvent("G");  // would crash under a sanitizer if it ran
    // The dead entry is skipped but not removed, so the count still includes it.
    EXPECT_EQ(EventHandler::GlobalHandlerCount("G"), 1u);
}

// The bus does not swallow exceptions: the error leaves ExecuteEvent and ends the pass, so
// handlers later in the list miss this event.
TEST_F(BusTest, ErrorInHandlerReachesPublisher) {
    struct Thrower {
        void Run() { throw std::runtime_error("boom"); }
    } t;
    Listener after;
    EventHandler::RegisterEvent("E", &t, &Thrower::Run);
    EventHandler::RegisterEvent("E", &after, &Listener::NoArgs);
    EXPECT_THROW(EventHandler::ExecuteEvent("E"), std::runtime_error);
    EXPECT_TRUE(after.calls.empty());
}

TEST_F(BusTest, SelfTestComponentLogsItsString) {
    engine::AddComponent<EventTest>(engine::CreateObject("t"));
    // The component needs a step to run before its text can show up in the log.
    rt.Step();
    EXPECT_TRUE(rt.log().Contains("asd"));
}

TEST(EventNames, ValuesEqualNamesBarOne) {
    EXPECT_STREQ(EVENTS::START_GAME_EVENT, "START_GAME_EVENT");
    // The value keeps "Exp" in mixed case, unlike the constant's name. Code that spells out the
    // string instead of using the constant must match that, or it addresses a different event.
    EXPECT_STREQ(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, "ON_Exp_SLIDER_ANIMATION_COMPLATE");
}

}  // namespace
