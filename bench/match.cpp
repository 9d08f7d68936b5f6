// Whole headless matches: how fast the simulation runs and what one frame
// costs against the 16.7 ms budget of 60 frames per second. The match with no
// bots is the baseline: the arena, the player and the loop alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/FreshMatch.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/combat/HitPoint.h"
#include "game/character/PlayerController.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kArmour = 1e9f;

void Match(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    const float seconds = 300.f;
    double simulated = 0, wall = 0, frameSum = 0, worst = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        bench::ResetForFreshMatch(42, seconds, bots);
        content::HeadlessMatch match;
        content::BootScenes();
        auto last = Clock::now();
        auto start = last;
        engine::Ref<TopDownShooter::HitPoint> armour;  // found once: the search is not the game's cost
        auto result = match.Run(seconds, [&](uint64_t) {
            // The player must last the whole match for the figures to cover it. The armour
            // is checked every frame: the skin sets the health again when it is put on.
            if (auto* gameplay = game::GameplayManager::Instance();
                gameplay && game::GameplayManager::state == game::GameplayManager::State::Started)
                if (auto* player = gameplay->Player()) {
                    if (!armour || !armour->transform()->IsChildOf(player->transform()))
                        armour = engine::Ref<TopDownShooter::HitPoint>(
                            player->GetComponentInChildren<TopDownShooter::HitPoint>(true));
                    if (auto* hp = armour.get(); hp && hp->MaxHitPoint < kArmour) {
                        hp->MaxHitPoint = kArmour;
                        hp->SetCurrentHitPoint(kArmour);
                    }
                }
            auto now = Clock::now();
            double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            // Frame costs count while the match runs; the loading frames (the mesh bake) are apart.
            if (game::GameplayManager::state != game::GameplayManager::State::Started) return;
            frameSum += ms;
            worst = std::max(worst, ms);
            ++frames;
        });
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += result.simulatedSeconds;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["mean_frame_ms"] = frameSum / static_cast<double>(frames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["budget_share"] = (frameSum / static_cast<double>(frames)) / (1000.0 / 60.0);
    engine::Runtime::Reset();
}
BENCHMARK(Match)->Arg(0)->Arg(8)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// From nothing to the first frame of the match: the boot, the menu, the game
// scene's build (the navigation mesh's bake among it) and the bots' entry.
// The first start of the process also makes what is kept for later ones.
void StartUp(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    double first = -1, total = 0;
    int starts = 0;
    for (auto _ : state) {
        bench::ResetForFreshMatch(42, 300.f, bots);
        game::GameplayManager::state = game::GameplayManager::State::NotStarted;  // the last match's end
        const auto start = Clock::now();
        content::HeadlessMatch match;
        content::BootScenes();
        engine::Runtime& runtime = engine::Runtime::Get();
        for (int frame = 0; frame < 600 && game::GameplayManager::state != game::GameplayManager::State::Started;
             ++frame)
            runtime.Frame(content::HeadlessMatch::kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (first < 0) first = seconds;
        total += seconds;
        ++starts;
        if (game::GameplayManager::state != game::GameplayManager::State::Started)
            state.SkipWithError("the match did not start");
    }
    state.counters["first_start_ms"] = first * 1000.0;
    state.counters["mean_start_ms"] = total * 1000.0 / starts;
    engine::Runtime::Reset();
}
BENCHMARK(StartUp)->Arg(8)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
