// Cost of a bot's target search (AITargetManager::FindTarget) on a 60 x 60
// arena with crates, against the same search done in the plain order: a path
// for every candidate first, then the priority sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AITarget.h"
#include "game/ai/AITargetManager.h"

using namespace engine;
using namespace game;

namespace {

// The scene that both benchmarks measure. The pointers borrow objects held by the runtime, so they
// are good only until the next Runtime::Reset, and two arenas cannot live side by side.
struct Arena {
    AITargetManager* manager = nullptr;
    AITarget* bot = nullptr;
    NavMeshAgent* agent = nullptr;

    explicit Arena(int candidates) {
        Log::SetConsoleLevel(engine::LogLevel::Off);
        Runtime::Reset();
        Box({0, -0.5f, 0}, {60, 1, 60});
        // Twelve crates run from x = -20 to 18.5 in steps of 3.5; each is 1.5 wide, which leaves
        // gaps of 2 units between them.
        for (int i = 0; i < 12; ++i) Box({-20.f + 3.5f * i, 1, 6}, {1.5f, 2, 1.5f});
        // The bake comes after the floor and crates but before the bot and the targets, so only
        // the static boxes can shape it.
        NavMesh::Build();
        manager = GameObject::Create("Targets")->AddComponent<AITargetManager>();
        GameObject* go = GameObject::Create("Bot");
        agent = go->AddComponent<NavMeshAgent>();
        bot = go->AddComponent<AITarget>();
        bot->Agent = Ref<NavMeshAgent>(agent);
        bot->Team = 1;
        bot->Enemies = {0};
        bot->MaxDistanceToTarget = 40.f;
        // Candidates all around, every fourth one a parked car with an obstacle.
        for (int i = 0; i < candidates; ++i) {
            // Awake is held back until EndDeferredAwake, so that it runs with Team, Priority and
            // the obstacle's size already set.
            Runtime::Get().BeginDeferredAwake();
            GameObject* c = GameObject::Create("Target");
            // The candidates stand at five radii, 8 to 24, well inside the search range of 40.
            // With 8 candidates, i = 1 stands at 45 degrees and radius 12, near (8.5, 0, 8.5).
            float a = 6.283185f * float(i) / float(candidates);
            c->transform()->SetPosition(
                {std::cos(a) * (8.f + float(i % 5) * 4.f), 0, std::sin(a) * (8.f + float(i % 5) * 4.f)});
            if (i % 4 == 0) c->AddComponent<NavMeshObstacle>()->SetSize({2, 1.5f, 4});
            auto* t = c->AddComponent<AITarget>();
            t->Team = 0;
            t->Priority = i % 3;
            Runtime::Get().EndDeferredAwake();
        }
        Runtime::Get().Frame(1.f / 60.f);
    }
    ~Arena() { Runtime::Reset(); }
    static void Box(const Vector3& center, const Vector3& size) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
};

void BM_FindTargetRankedFirst(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(arena.manager->FindTarget(arena.bot, arena.bot->MaxDistanceToTarget));
}

// Baseline: every candidate in range gets its path test, then the stable sort.
void BM_FindTargetPathsFirst(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    // Reused by every iteration, whereas `passed` is made anew each time, so its allocations are
    // part of the measured cost.
    NavMeshPath path;
    for (auto _ : state) {
        std::vector<AITarget*> passed;
        const Vector3 from = arena.bot->transform()->position();
        for (AITarget* c : arena.manager->targets()) {
            if (c == arena.bot || !arena.bot->IsMyTargetTeam(c->Team)) continue;
            // Written as a negated less-than, so a candidate at exactly the maximum distance is
            // dropped, and so is one whose distance is NaN.
            if (!(Distance(from, c->transform()->position()) < arena.bot->MaxDistanceToTarget)) continue;
            Vector3 p;
            if (!AITargetManager::ApproachPoint(from, *c, arena.agent->radius(), arena.agent->areaMask(), p)) continue;
            if (arena.agent->CalculatePath(p, path)) passed.push_back(c);
        }
        // Higher priority comes first and equal priorities keep their order from targets(), so the
        // front is the earliest of the best ranked.
        std::stable_sort(passed.begin(), passed.end(), [](auto* a, auto* b) { return a->Priority > b->Priority; });
        benchmark::DoNotOptimize(passed.empty() ? nullptr : passed.front());
    }
}

}  // namespace

BENCHMARK(BM_FindTargetRankedFirst)->Arg(8)->Arg(50);
BENCHMARK(BM_FindTargetPathsFirst)->Arg(8)->Arg(50);
