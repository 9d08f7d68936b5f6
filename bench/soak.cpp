// Soak: 100 headless matches with 50 bots, one after another in one process,
// the way a long session or the batch simulator runs them. Memory is the
// resident set after each match; the baseline is the 10th match (pools,
// caches and the allocator have settled by then), and the growth from it to
// the 100th must stay under 5 %. The whole curve is printed.
//   build/bench/bench_soak            (about five minutes)
//   TOPDOWN_SOAK_MATCHES=20 build/bench/bench_soak   (a quick look)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "bench/FreshMatch.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Soak(benchmark::State& state) {
    const char* env = std::getenv("TOPDOWN_SOAK_MATCHES");
    const int matches = env ? std::max(10, std::atoi(env)) : 100;
    const int bots = 50;
    const float seconds = 30.f;
    std::vector<double> rss;
    int ended = 0;
    for (auto _ : state) {
        for (int m = 0; m < matches; ++m) {
            bench::ResetForFreshMatch(static_cast<uint32_t>(1000 + m), seconds, bots);
            {
                content::HeadlessMatch match;
                content::BootScenes();
                if (match.Run(seconds).ended) ++ended;
            }
            engine::Runtime::Reset();
            rss.push_back(ResidentMegabytes());
            std::fprintf(stderr, "soak: match %d of %d, %.1f MB resident\n", m + 1, matches, rss.back());
        }
    }
    const double baseline = rss[9], last = rss.back();
    std::printf("Resident memory after each match (MB):");
    for (size_t i = 0; i < rss.size(); ++i) std::printf("%s%.1f", i % 10 == 0 ? "\n  " : " ", rss[i]);
    std::printf("\n");
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["matches_ended"] = ended;
    state.counters["rss_match10_MB"] = baseline;
    state.counters["rss_last_MB"] = last;
    state.counters["growth_vs_match10_pct"] = 100.0 * (last - baseline) / baseline;
    if (ended != matches) state.SkipWithError("a match did not end");
    else if (last > baseline * 1.05) state.SkipWithError("memory grew by more than 5 % after the 10th match");
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
