// The bus against the plain ways of calling a list of functions.
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/DataValue.h"
#include "game/core/EventHandler.h"

using namespace game;

namespace {

struct Sink {
    int64_t total = 0;
    void On(int v) { total += v; }
};

constexpr int kHandlers = 8;

void Baseline_StdFunctionLoop(benchmark::State& state) {
    Sink sinks[kHandlers];
    std::vector<std::function<void(int)>> list;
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
    EventHandler::ResetForTests();
}
BENCHMARK(Bus_GlobalEightIntHandlers);

// The same on a resolved name, as a value executes: no name to look up.
void Bus_GlobalEightIntHandlersOnChannel(benchmark::State& state) {
    EventHandler::ResetForTests();
    Sink sinks[kHandlers];
    for (auto& s : sinks) EventHandler::RegisterEvent("GAMEPLAY_SCORE", &s, &Sink::On);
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
        auto* s = engine::GameObject::Create("Character")->AddComponent<Shooter>();
        EventHandler::RegisterEvent(s->gameObject(), "SHOOT", s, &Shooter::Shoot);
        shooters.push_back(s);
    }
    engine::GameObject* sender = shooters[shooters.size() / 2]->gameObject();
    for (auto _ : state) EventHandler::ExecuteEvent(sender, "SHOOT");
    benchmark::DoNotOptimize(shooters[0]->shots);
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

}  // namespace
