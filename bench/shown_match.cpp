// What the picture's components cost a match: the same seeded match played
// unseen (they sleep) and shown (they run, nothing is drawn), in turns. The
// two play exactly alike, so the ratio is the presentation's own cost.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/FreshMatch.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Presentation.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall seconds of one 120 s match of `bots` bots.
double PlayOnce(int bots, bool shown) {
    bench::ResetForFreshMatch(42, 120.f, bots);
    content::HeadlessMatch match;
    if (shown) engine::Presentation::SetShown(true);
    content::BootScenes();
    const auto start = Clock::now();
    match.Run(120.f);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void UnseenAgainstShown(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    double unseen = 0, shown = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            unseen += PlayOnce(bots, false);
            shown += PlayOnce(bots, true);
        }
        state.SetIterationTime(unseen + shown);
    }
    state.counters["unseen_s"] = unseen / 3;
    state.counters["shown_s"] = shown / 3;
    state.counters["unseen_over_shown"] = unseen / shown;
    engine::Runtime::Reset();
}
BENCHMARK(UnseenAgainstShown)->Arg(0)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
