// The pool against making and destroying the object it keeps: a copy made
// from the template and destroyed is the baseline of the same kind handed out
// by the pool and given back. The pool runs report "times_faster", the
// baseline's time per object over theirs (the baselines run first, so run the
// whole suite).
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "content/combat/CombatContent.h"
#include "content/combat/CombatTemplates.h"
#include "engine/core/Engine.h"
#include "game/spawning/IPoolItem.h"
#include "game/spawning/PoolItemAutodestroyer.h"
#include "game/spawning/PoolItemBase.h"
#include "game/spawning/PoolManager.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Two small kinds made here: a bare pool item (a transform and the item: the
// pool's own bookkeeping is all there is) and a spark, the item with the timed
// return every pooled effect has. Then kinds of the arena's pool.
constexpr const char* kKinds[] = {"bare", "spark", "bullet_rifle", "impact_spark", "popup_damage", "debris_wood"};
constexpr int kFirstArenaKind = 2;
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

struct Spark : game::PoolItemBase {};

struct Baseline {
    double nsPerObject[kKindCount] = {};  // by kind, measured earlier in this run
};
Baseline g_baseline;

struct Arena {
    game::PoolManager* pool = nullptr;
    const Prefab* templateObject = nullptr;
};

Arena StartArena(int kind) {
    static Prefab bare("bare", [](GameObject& g) { g.AddComponent<Spark>(); });
    static Prefab spark("spark", [](GameObject& g) {
        g.AddComponent<Spark>();
        g.AddComponent<game::PoolItemAutodestroyer>()->m_duration = 0.5f;
    });
    Log::SetConsoleLevel(LogLevel::Off);
    Runtime::Reset();
    GameObject* poolObject = content::BuildCombatPool();
    Arena arena{poolObject->GetComponent<game::PoolManager>(), content::combat::Template(kKinds[kind])};
    if (kind < kFirstArenaKind) {
        // The small kind joins the arena's kinds: listed, it grows by one copy
        // per request, and the copies go back for the runs to hand out.
        Prefab* small = kind == 0 ? &bare : &spark;
        arena.pool->m_defaultItems.push_back({Ref<Prefab>(small), 16});
        arena.templateObject = small;
        std::vector<GameObject*> copies;
        for (int i = 0; i < 16; ++i) copies.push_back(arena.pool->GetPoolItem(small->name()));
        for (GameObject* copy : copies) copy->GetComponent<game::IPoolItem>()->PoolDeactivate();
    }
    Runtime::Get().Frame(1.f / 60.f);
    return arena;
}

// Times the work between frames: every so many objects a frame runs outside
// the time measured, so the runtime's lists are tidied as in play (without
// frames they only grow, and a copy made later costs more).
class BetweenFrames {
public:
    explicit BetweenFrames(benchmark::State& state) : m_state(state), m_start(Clock::now()) {}
    void Done() {
        if (++m_objects % kObjectsPerFrame != 0) return;
        m_spent += Clock::now() - m_start;
        m_state.PauseTiming();
        Runtime::Get().Frame(1.f / 60.f);
        m_state.ResumeTiming();
        m_start = Clock::now();
    }
    double NsPerObject() {
        m_spent += Clock::now() - m_start;
        m_start = Clock::now();
        return std::chrono::duration<double, std::nano>(m_spent).count() / static_cast<double>(m_state.iterations());
    }

private:
    static constexpr int kObjectsPerFrame = 64;
    benchmark::State& m_state;
    Clock::time_point m_start;
    Clock::duration m_spent{};
    int m_objects = 0;
};

// The copies of a kind in the order the pool hands them out: its free list
// goes round, so the k-th request gets the k-th copy. Each copy's item is
// found once here, as the copy's own autodestroyer finds it once, so the
// runs below time the pool and not a component lookup.
class Round {
public:
    Round(game::PoolManager& pool, const std::string& name) {
        for (size_t n = pool.FreeCount(name); n > 0; --n) {
            GameObject* copy = pool.GetPoolItem(name);
            m_objects.push_back(copy);
            m_items.push_back(copy->GetComponent<game::IPoolItem>());
        }
        for (game::IPoolItem* item : m_items) item->PoolDeactivate();
    }
    // The item of the copy just handed out; none when the pool broke its order.
    game::IPoolItem* ItemOf(const GameObject* copy) {
        const size_t i = m_next;
        m_next = (m_next + 1) % m_objects.size();
        return m_objects[i] == copy ? m_items[i] : nullptr;
    }

private:
    std::vector<GameObject*> m_objects;
    std::vector<game::IPoolItem*> m_items;
    size_t m_next = 0;
};

void ReportAgainstBaseline(benchmark::State& state, int kind, double ns) {
    state.SetLabel(kKinds[kind]);
    if (double base = g_baseline.nsPerObject[kind]; base > 0) state.counters["times_faster"] = base / ns;
}

void InstantiateDestroy(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    Arena arena = StartArena(kind);
    if (!arena.templateObject) {
        state.SkipWithError("no template");
        return;
    }
    Runtime& rt = Runtime::Get();
    BetweenFrames timed(state);
    for (auto _ : state) {
        GameObject* copy = Instantiate(*arena.templateObject);
        benchmark::DoNotOptimize(copy);
        rt.DestroyImmediate(copy);
        timed.Done();
    }
    g_baseline.nsPerObject[kind] = timed.NsPerObject();
    state.SetLabel(kKinds[kind]);
    Runtime::Reset();
}
BENCHMARK(InstantiateDestroy)->DenseRange(0, kKindCount - 1);

// One copy out of the pool and back per iteration: `take` asks the pool for
// it, `show` says whether the copy is shown before it goes back.
template <class Take>
void RoundTrips(benchmark::State& state, Arena& arena, Take take, bool show) {
    const int kind = static_cast<int>(state.range(0));
    Round round(*arena.pool, arena.templateObject->name());
    BetweenFrames timed(state);
    for (auto _ : state) {
        GameObject* copy = take();
        game::IPoolItem* item = round.ItemOf(copy);
        if (!item) {
            state.SkipWithError("the pool broke its order");
            break;
        }
        if (show) copy->SetActive(true);
        item->PoolDeactivate();
        timed.Done();
    }
    ReportAgainstBaseline(state, kind, timed.NsPerObject());
    Runtime::Reset();
}

// What a shooter does: ask by the template's name; the copy gives itself back.
void PoolByName(benchmark::State& state) {
    Arena arena = StartArena(static_cast<int>(state.range(0)));
    const std::string& name = arena.templateObject->name();
    RoundTrips(
        state, arena, [&] { return arena.pool->GetPoolItem(name); }, false);
}
BENCHMARK(PoolByName)->DenseRange(0, kKindCount - 1);

// A caller that resolved the kind's name once.
void PoolByKind(benchmark::State& state) {
    Arena arena = StartArena(static_cast<int>(state.range(0)));
    const game::PoolManager::Kind number = arena.pool->KindOf(arena.templateObject->name());
    RoundTrips(
        state, arena, [&] { return arena.pool->GetPoolItem(number); }, false);
}
BENCHMARK(PoolByKind)->DenseRange(0, kKindCount - 1);

// The same with the copy shown and hidden, as in play: its own enable and
// disable work comes on top of the pool's.
void PoolShown(benchmark::State& state) {
    Arena arena = StartArena(static_cast<int>(state.range(0)));
    const std::string& name = arena.templateObject->name();
    RoundTrips(
        state, arena, [&] { return arena.pool->GetPoolItem(name); }, true);
}
BENCHMARK(PoolShown)->DenseRange(0, kKindCount - 1);

}  // namespace
