// One update of 200 navigation agents over an arena with 200 static boxes:
// our agents (destinations, braking, transforms) against a bare Detour crowd
// with the same agents on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

constexpr int kBoxes = 200;
constexpr int kAgents = 200;
// Half the side length: the floor is 100 units wide.
constexpr float kArena = 50.f;
constexpr float kFrame = 1.f / 60.f;

// Stays 2 units inside the edge, between -48 and 48. The braces fix the order of the draws, x
// before z, so a seed gives the same points each time.
Vector3 RandomPoint(std::mt19937& r) {
    std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2);
    return {u(r), 0.f, u(r)};
}

void BuildArena() {
    Runtime::Reset();
    Log::SetConsoleLevel(engine::LogLevel::Off);
    auto box = [](const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
    };
    // Centred at -0.5 and 1 high, the floor has its top at y = 0, where the random points lie.
    box({0, -0.5f, 0}, {2 * kArena, 1, 2 * kArena});
    std::mt19937 r(7);
    // The boxes have their own seed, so both benchmarks get the same obstacles. Raised by 1 and 2
    // high, they stand on the floor.
    for (int i = 0; i < kBoxes; ++i) box(RandomPoint(r) + Vector3(0, 1, 0), {2, 2, 2});
    // Comes last because the mesh has to cover the floor and boxes made above.
    NavMesh::Build();
}

void Crowd_Agents200(benchmark::State& state) {
    BuildArena();
    // The same seed as in the bare crowd, with the start drawn before the target for each agent,
    // so both crowds begin with the same points.
    std::mt19937 r(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("agent");
        go->transform()->SetPosition(RandomPoint(r));
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetDestination(RandomPoint(r));
        agents.push_back(a);
    }
    NavMeshWorld& world = NavMeshWorld::Get();
    auto frame = [&] {
        // An agent within half a unit of its goal gets a new one, so the crowd keeps walking for
        // as long as the timing lasts.
        for (NavMeshAgent* a : agents)
            if (a->remainingDistance() < 0.5f) a->SetDestination(RandomPoint(r));
        world.Update(kFrame);
    };
    // One simulated second outside the timing, so that the start from rest is not measured.
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    // The inverted rate is time divided by iterations times 0.02 s. An update of 0.4 ms gives
    // 0.02, or 2% of a 20 ms step.
    state.counters["share_of_20ms_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}

void Baseline_BareDetourCrowd(benchmark::State& state) {
    BuildArena();
    // Borrowed from the engine's world, so it is not freed here and must stay alive until the
    // crowd and the query are gone.
    dtNavMesh* mesh = NavMeshWorld::Get().navMesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(kAgents, 1.f, mesh);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    dtQueryFilter filter;
    const float ext[3] = {1, 2, 1};
    std::mt19937 r(11);
    // Draws a point, snaps it to the nearest polygon within the search extents and sends the agent
    // there. The snapped point is returned because that is where the crowd steers, and the arrival
    // test must measure against it.
    auto target = [&](int idx) {
        Vector3 p = RandomPoint(r);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&p.x, ext, &filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(idx, ref, nearest);
        return Vector3(nearest[0], nearest[1], nearest[2]);
    };
    std::vector<Vector3> goals(kAgents);
    for (int i = 0; i < kAgents; ++i) {
        Vector3 p = RandomPoint(r);
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2.f;
        ap.maxAcceleration = 8.f;
        ap.maxSpeed = 3.5f;
        ap.collisionQueryRange = 6.f;
        ap.pathOptimizationRange = 15.f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        ap.obstacleAvoidanceType = 3;
        ap.separationWeight = 2.f;
        // The crowd has room for exactly kAgents, so the indices run from 0 up in step with goals,
        // which the frame below relies on.
        int idx = crowd->addAgent(&p.x, &ap);
        goals[i] = target(idx);
    }
    auto frame = [&] {
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            if (Distance(Vector3(ag->npos[0], ag->npos[1], ag->npos[2]), goals[i]) < 0.5f) goals[i] = target(i);
        }
        crowd->update(kFrame, nullptr);
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.counters["share_of_20ms_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
    Runtime::Reset();
}

}  // namespace

BENCHMARK(Baseline_BareDetourCrowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(Crowd_Agents200)->Unit(benchmark::kMicrosecond);
