// The bus against the plain ways of calling a list of functions.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/signals2.hpp>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/GameObjectCalls.h"
#include "game/core/DataValue.h"
#include "game/core/EventHandler.h"
#include "game/core/Notification.h"

using namespace game;

// Every allocation of this program is counted, so that a benchmark can report
// how many one operation makes. (GCC takes the replaced pair for a mismatch.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Relaxed order is enough for this counter because it is a plain tally: no other memory depends on
// it, and readers take the difference of two loads.
std::atomic<int64_t> g_allocations{0};
}
// Plain array new forwards here by default, so vectors and arrays are counted alike. A request for
// zero bytes asks malloc for one, since malloc(0) may return null and would then be taken for a
// failure.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free because the memory came from malloc. The sized one is replaced
// too, as the compiler may call either.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The total is 64-bit because the benchmarks pass a rising counter: the sum of 0 to 65,536 is
// 2,147,516,416, already past a 32-bit int.
struct Sink {
    int64_t total = 0;
    void On(int v) { total += v; }
};

constexpr int kHandlers = 8;

void Baseline_StdFunctionLoop(benchmark::State& state) {
    Sink sinks[kHandlers];
    std::vector<std::function<void(int)>> list;
    // Each lambda holds a reference to its own sink, so the sinks are declared before the list and
    // outlive it. One timed iteration is eight calls, not one.
    for (auto& s : sinks) list.emplace_back([&s](int v) { s.On(v); });
    int i = 0;
    for (auto _ : state) {
        for (auto& f : list) f(i);
        ++i;
    }
    benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(Baseline_StdFunctionLoop);

void Baseline_BoostSignals2(benchmark::State& state) {
    Sink sinks[kHandlers];
    boost::signals2::signal<void(int)> signal;
    for (auto& s : sinks) signal.connect([&s](int v) { s.On(v); });
    int i = 0;
    for (auto _ : state) signal(i++);
    benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(Baseline_BoostSignals2);

void Bus_GlobalEightIntHandlers(benchmark::State& state) {
    EventHandler::ResetForTests();
    Sink sinks[kHandlers];
    for (auto& s : sinks) EventHandler::RegisterEvent("GAMEPLAY_SCORE", &s, &Sink::On);
    int i = 0;
    for (auto _ : state) EventHandler::ExecuteEvent("GAMEPLAY_SCORE", i++);
    benchmark::DoNotOptimize(sinks[0].total);
    // The bus was given the addresses of sinks on this stack, so it is reset while they still
    // exist.
    EventHandler::ResetForTests();
}
BENCHMARK(Bus_GlobalEightIntHandlers);

// The same on a resolved name, as a value executes: no name to look up.
void Bus_GlobalEightIntHandlersOnChannel(benchmark::State& state) {
    EventHandler::ResetForTests();
    Sink sinks[kHandlers];
    for (auto& s : sinks) EventHandler::RegisterEvent("GAMEPLAY_SCORE", &s, &Sink::On);
    // Resolved once, outside the timed loop and after the registrations, because the result is
    // dereferenced without a check. The reference is not used again after the closing reset.
    EventChannel& channel = *EventHandler::Channel("GAMEPLAY_SCORE");
    int i = 0;
    for (auto _ : state) EventHandler::ExecuteEvent(channel, i++);
    benchmark::DoNotOptimize(sinks[0].total);
    EventHandler::ResetForTests();
}
BENCHMARK(Bus_GlobalEightIntHandlersOnChannel);

struct Shooter : engine::Component {
    int shots = 0;
    void Shoot() { ++shots; }
};

// A scoped execution with N scene objects registered for the event; its cost
// must not grow with N.
void Bus_ScopedExecution(benchmark::State& state) {
    engine::Runtime::Reset();
    EventHandler::ResetForTests();
    std::vector<Shooter*> shooters;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine::AddComponent<Shooter>(engine::CreateObject("Character"));
        EventHandler::RegisterEvent(s->gameObject(), "SHOOT", s, &Shooter::Shoot);
        shooters.push_back(s);
    }
    // The sender is taken from the middle of the list: index 0 for one shooter, index 500 for a
    // thousand.
    engine::GameObject* sender = shooters[shooters.size() / 2]->gameObject();
    for (auto _ : state) EventHandler::ExecuteEvent(sender, "SHOOT");
    benchmark::DoNotOptimize(shooters[0]->shots);
    // The bus goes first, since its handlers point at components that belong to the runtime's
    // objects.
    EventHandler::ResetForTests();
    engine::Runtime::Reset();
}
BENCHMARK(Bus_ScopedExecution)->Arg(1)->Arg(1000);

void DataValue_IntAssignmentOneListener(benchmark::State& state) {
    EventHandler::ResetForTests();
    Sink sink;
    EventHandler::RegisterEvent("GAMEPLAY_SCORE", &sink, &Sink::On);
    DataValue<int> score(0, "GAMEPLAY_SCORE");
    int i = 0;
    for (auto _ : state) score.Value(i++);
    benchmark::DoNotOptimize(sink.total);
    EventHandler::ResetForTests();
}
BENCHMARK(DataValue_IntAssignmentOneListener);

// The floor for the DataValue benchmark above: one store and one indirect call, with no event name
// involved.
void Baseline_IntAssignmentOneStdFunction(benchmark::State& state) {
    Sink sink;
    std::function<void(int)> listener = [&sink](int v) { sink.On(v); };
    int value = 0;
    int i = 0;
    for (auto _ : state) {
        value = i++;
        listener(value);
    }
    benchmark::DoNotOptimize(sink.total);
}
BENCHMARK(Baseline_IntAssignmentOneStdFunction);

// Notifications: eight callbacks on one character's OnHit, invoked the way
// the game does, against the list that copied itself on every Invoke.
template <class... Args>
class CopyingNotification {
public:
    // C is deduced from the method apart from T, so a target may register a method inherited from
    // a base; the assignment to C* makes the pointer conversion.
    template <class T, class C>
    void Add(T* target, void (C::*method)(Args...)) {
        C* c = target;
        // A member pointer's type varies with C, so its raw bytes are kept to give every entry the
        // same type. This costs each entry a heap block of its own.
        std::vector<unsigned char> key(sizeof(method));
        std::memcpy(key.data(), &method, sizeof(method));
        m_entries.push_back({c, std::move(key), [c, method](Args... a) { (c->*method)(a...); }});
    }
    void Invoke(Args... args) const {
        // Looping over a copy means a callback may add to the list without invalidating this loop;
        // the addition is first called on the next Invoke. With libstdc++ on 64-bit Linux, eight
        // entries cost 17 allocations: one for the vector, eight for the method bytes and eight
        // for lambdas too big for std::function's inline buffer.
        auto entries = m_entries;
        for (auto& e : entries) e.fn(args...);
    }

private:
    struct Entry {
        const void* target;
        std::vector<unsigned char> method;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> m_entries;
};

// List needs an Add taking a target and a method, and an Invoke taking an int, so both
// notification types run through identical code.
template <class List>
void RunNotification(benchmark::State& state) {
    Sink sinks[kHandlers];
    List list;
    for (auto& s : sinks) list.Add(&s, &Sink::On);
    // Read after the Adds, so that registration is left out of the count.
    const int64_t before = g_allocations.load();
    int i = 0;
    for (auto _ : state) list.Invoke(i++);
    // Divided by the iterations to give a figure per Invoke, which covers all eight callbacks
    // together.
    state.counters["allocs/Invoke"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(sinks[0].total);
}
void Baseline_NotificationCopyPerInvoke(benchmark::State& state) { RunNotification<CopyingNotification<int>>(state); }
BENCHMARK(Baseline_NotificationCopyPerInvoke);
void Notification_EightCallbacks(benchmark::State& state) { RunNotification<TopDownShooter::Notification<int>>(state); }
BENCHMARK(Notification_EightCallbacks);

}  // namespace
