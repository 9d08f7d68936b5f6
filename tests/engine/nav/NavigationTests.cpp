/*
 * Lays out small worlds of box colliders, bakes a navigation mesh over them and checks what point
 * queries, paths and walking agents make of it. The mesh is reached through static calls, so a
 * test builds its own before asking anything. Colliders are laid out before the build, while
 * obstacles may appear, move or go afterwards and show in the mesh once the runtime has stepped.
 * Agents likewise move only as the runtime steps, so the walking tests set a destination, step,
 * and then look at position and velocity.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

BoxCollider* Box(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject* go = engine::CreateObject(name);
    engine::TransformOf(go)->SetPosition(center);
    auto* box = engine::AddComponent<BoxCollider>(go);
    box->SetSize(size);
    return box;
}

NavMeshAgent* Agent(const Vector3& at) {
    GameObject* go = engine::CreateObject("agent");
    engine::TransformOf(go)->SetPosition(at);
    return engine::AddComponent<NavMeshAgent>(go);
}

// A 40 x 40 floor with its top at y = 0.
class NavigationTest : public ::testing::Test {
protected:
    // Declared before the floor because members are initialised in order, and the runtime has to
    // exist before the first object is created.
    TestRuntime rt{1.f / 60.f};
    BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {40, 1, 40});
};

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinTheDistanceOrNothing) {
    ASSERT_TRUE(NavMesh::Build());
    // The first point hangs 1 m above the floor, so a reach of 2 finds it and 0.5 does not. The
    // point at x = 21 is 1.5 m from the mesh's edge at 19.5, so 2 reaches it and 1 falls short.
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // The mesh keeps an agent radius (0.5) from the floor's edge at x = 20.
    for (const Case& c : {Case{{3, 1, 4}, 2.f, true, {3, 0, 4}}, Case{{3, 1, 4}, 0.5f, false, {}},
                          Case{{21, 0, 0}, 2.f, true, {19.5f, 0, 0}}, Case{{21, 0, 0}, 1.f, false, {}},
                          Case{{100, 0, 0}, 5.f, false, {}}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, NavMesh::AllAreas, &hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
        // Measured to the point actually found, not to the expected one, so the tolerance can be
        // far tighter than those above.
        EXPECT_NEAR(hit.distance, Distance(c.point, hit.position), 1e-4f);
    }
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 4}, 2.f, 0u, nullptr)) << "an empty area mask matches nothing";
}

TEST_F(NavigationTest, AgentWalksAroundAWallToItsDestination) {
    Box("wall", {0, 1.5f, 0}, {1, 3, 20});  // from z = -10 to 10
    ASSERT_TRUE(NavMesh::Build());
    auto* agent = Agent({-5, 0, 0});
    agent->SetSpeed(5.f);
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners().size(), 3u) << "the path turns round the wall's end";
    // Straight across would be 10 m. Going round an end takes two legs of at least sqrt(5² + 10²),
    // about 11.2 m each, so a path through the wall cannot pass this.
    EXPECT_GT(path.length(), 20.f);

    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    bool crossed = false;
    bool arrived = rt.StepUntil(
        [&] {
            Vector3 p = agent->transform()->position();
            // These are half the wall's thickness and half its length. The check sits inside the
            // condition so that the whole walk is watched, not just where it ends.
            if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 10.f) crossed = true;
            return Distance(p, Vector3(5, 0, 0)) < 0.3f;
        },
        60 * 20);
    EXPECT_TRUE(arrived) << "at " << agent->transform()->position().x << ", " << agent->transform()->position().z;
    EXPECT_FALSE(crossed) << "never through the wall";
    EXPECT_NEAR(agent->destination().x, 5.f, 0.05f);
    // Arrival is declared within 0.3 m, when the agent may still be moving, so it gets another
    // half second to settle.
    rt.Step(30);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f) << "comes to rest at the destination";
    EXPECT_LT(Distance(agent->transform()->position(), Vector3(5, 0, 0)), 0.2f) << "without overshooting";
}

// A bot turns itself to face where it aims every frame; only a move by code
// warps an agent (a warp starts it from rest and forgets its path).
TEST_F(NavigationTest, TurningAnAgentByCodeKeepsItsPaceAndMovingItWarps) {
    ASSERT_TRUE(NavMesh::Build());
    auto* agent = Agent({-15, 0, 0});
    agent->SetSpeed(6.f);
    agent->SetAcceleration(20.f);
    // The test sets the rotation itself before each step, so the agent must not steer it too.
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Transform* t = agent->transform();
    float turn = 0.f;
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 7 degrees make 420, more than a full turn, so the agent faces away from
        // its path for part of the way.
        turn += 7.f;
        t->SetRotation(AngleAxis(turn, Vec3::up));
        rt.Step(1);
    }
    // At 20 m/s² the agent needs 0.3 s to reach 6 m/s. Were each turn taken for a warp, it would
    // start from rest every frame and never get past about 20 / 60 = 0.33 m/s.
    EXPECT_GT(agent->velocity().x, 5.5f) << "up to speed after a second of turning";
    EXPECT_GT(t->position().x, -15.f + 3.f);

    t->SetPosition({0, 0, 10});
    rt.Step(1);
    EXPECT_NEAR(t->position().z, 10.f, 0.2f) << "a move by code puts the agent there";
    // One step of acceleration adds about 0.33 m/s at most, so a speed below 1 shows that the
    // earlier 6 m/s was dropped.
    EXPECT_LT(glm::length(agent->velocity()), 1.f) << "and starts it again from rest";
}

// A bot in a fight asks every frame for a spot beside its moving target: the spot
// slides along, and once it crosses to the wall's far side the path goes round.
TEST_F(NavigationTest, DestinationMovedEveryFrameIsFollowedRoundAWall) {
    Box("wall", {0, 1.5f, 0}, {1, 3, 20});  // from z = -10 to 10
    ASSERT_TRUE(NavMesh::Build());
    auto* agent = Agent({-5, 0, 0});
    agent->SetSpeed(6.f);
    agent->SetAcceleration(20.f);
    bool crossed = false;
    Vector3 spot(-5, 0, 4);
    // The spot needs about 500 frames to slide from x = -5 to 5. The remaining 220 or so, over 3.5
    // s, let the agent finish its detour and catch up.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        if (spot.x < 5.f) spot.x += 0.02f;  // 1.2 m/s, across the wall after about 4 s
        agent->SetDestination(spot);        // refused while the spot is inside the wall
        rt.Step(1);
        Vector3 p = agent->transform()->position();
        if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 10.f) crossed = true;
    }
    EXPECT_LT(Distance(agent->transform()->position(), Vector3(5, 0, 4)), 0.5f)
        << "at " << agent->transform()->position().x << ", " << agent->transform()->position().z;
    EXPECT_FALSE(crossed) << "never through the wall";
}

TEST_F(NavigationTest, PathToAnUnreachableIslandIsRefused) {
    Box("island", {0, -0.5f, 30}, {6, 1, 6});  // a gap of 7 m from the floor
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit onIsland;
    // Shows that the island has mesh of its own, so the refusal below comes from the gap and not
    // from a missing target.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 30}, 1.f, NavMesh::AllAreas, &onIsland));
    NavMeshPath path;
    // A refused path is still filled in: it is marked partial and leads as far as the floor
    // allows.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 30}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    EXPECT_LT(path.corners().back().z, 20.f) << "the partial path ends on the floor";
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 15}, NavMesh::AllAreas, path));

    auto* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->CalculatePath({0, 0, 30}, path));
}

TEST_F(NavigationTest, CarvingObstacleBlocksADoorwayUntilItGoes) {
    // A wall across the floor at z = 0 with a 3 m doorway at x = 0.
    Box("wallLeft", {-10.75f, 1.5f, 0}, {18.5f, 3, 1});
    // The centers at 10.75 and widths of 18.5 make the walls run from 1.5 out to 20 on both sides,
    // so the doorway is the only way through. An agent radius off each side leaves 2 m of it to
    // walk on.
    Box("wallRight", {10.75f, 1.5f, 0}, {18.5f, 3, 1});
    // A parked car with a collider in the doorway: its collider is not baked, its obstacle carves.
    GameObject* car = engine::CreateObject("car");
    engine::TransformOf(car)->SetPosition({0, 0.75f, 0});
    engine::AddComponent<BoxCollider>(car)->SetSize({3, 1.5f, 2});
    auto* obstacle = engine::AddComponent<NavMeshObstacle>(car);
    // As wide as the doorway, so no gap is left beside the car.
    obstacle->SetSize({3, 1.5f, 2});
    ASSERT_TRUE(NavMesh::Build());

    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path)) << "carved at build";
    obstacle->SetEnabled(false);
    // The obstacle's change reaches the mesh during a step; asking before it would still see the
    // old mesh.
    rt.Step();
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_LT(path.length(), 10.5f) << "straight through the doorway";

    // Carving follows the obstacle: moved aside, the way is free; moved back, it is blocked.
    obstacle->SetEnabled(true);
    rt.Step();
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    engine::TransformOf(car)->SetPosition({6, 0.75f, -4});
    rt.Step();
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));

    // An agent walking for the doorway stops when an obstacle closes it.
    auto* agent = Agent({0, 0, -8});
    agent->SetSpeed(4.f);
    agent->SetDestination({0, 0, 8});
    // A third of a second at 4 m/s is at most 1.4 m, so the agent is still far from the doorway
    // when the car returns. The 6 s that follow would be enough for the whole 16 m if the way were
    // open.
    rt.Step(20);
    engine::TransformOf(car)->SetPosition({0, 0.75f, 0});
    rt.StepSeconds(6.f);
    EXPECT_LT(agent->transform()->position().z, -0.5f) << "the agent stays on its side";
}

// Bots ask for the same spot frame after frame; the spot is looked up on the mesh
// again once carving has changed the mesh.
TEST_F(NavigationTest, SameDestinationAskedAgainFollowsTheCarvedMesh) {
    ASSERT_TRUE(NavMesh::Build());
    auto* agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    // Ignores height, since the mesh may lie slightly above or below the floor and only the
    // sideways shift matters here.
    auto flat = [](const Vector3& v) { return glm::length(Vector3(v.x, 0, v.z)); };
    EXPECT_LT(flat(agent->destination()), 0.1f);

    GameObject* crate = engine::CreateObject("crate");
    engine::TransformOf(crate)->SetPosition({0, 0.5f, 0});
    auto* obstacle = engine::AddComponent<NavMeshObstacle>(crate);
    obstacle->SetSize({0.6f, 1, 0.6f});  // a hole 0.8 m from its middle, with the agent's radius
    rt.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    EXPECT_GT(flat(agent->destination()), 0.7f) << "beside the crate's hole, not in it";

    obstacle->SetEnabled(false);
    rt.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    EXPECT_LT(flat(agent->destination()), 0.1f) << "back on the spot once the crate is gone";
}

TEST_F(NavigationTest, TurnedObstacleCarvesItsTurnedFootprint) {
    ASSERT_TRUE(NavMesh::Build());
    GameObject* bar = engine::CreateObject("bar");
    engine::TransformOf(bar)->SetPositionAndRotation({0, 0.5f, 0}, AngleAxis(45.f, Vec3::up));
    engine::AddComponent<NavMeshObstacle>(bar)->SetSize({8, 1, 1});  // its long side turns towards +x, -z
    rt.Step();
    // The four points lie about 3.5 m from the middle, two along the bar, within its half length
    // of 4, and two across it. Carving the upright box around the turned bar would block all four,
    // and carving the bar unturned would block none, so both mistakes show.
    EXPECT_FALSE(NavMesh::SamplePosition({2.5f, 0, -2.5f}, 0.3f, NavMesh::AllAreas, nullptr)) << "on the bar";
    EXPECT_TRUE(NavMesh::SamplePosition({2.5f, 0, 2.5f}, 0.3f, NavMesh::AllAreas, nullptr)) << "beside it";
    EXPECT_TRUE(NavMesh::SamplePosition({-2.5f, 0, -2.5f}, 0.3f, NavMesh::AllAreas, nullptr));
    EXPECT_FALSE(NavMesh::SamplePosition({-2.5f, 0, 2.5f}, 0.3f, NavMesh::AllAreas, nullptr));
}

TEST_F(NavigationTest, StoppingVelocityWarpAndStoppingDistance) {
    ASSERT_TRUE(NavMesh::Build());
    auto* agent = Agent({-10, 0, 0});
    agent->SetSpeed(4.f);
    agent->SetAcceleration(100.f);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    rt.StepSeconds(1.f);
    EXPECT_GT(agent->velocity().x, 3.5f);
    // With an acceleration of 100 the agent is at full speed after 0.04 s and covers almost 4 m in
    // the second, ending near x = -6.
    EXPECT_GT(agent->transform()->position().x, -7.f);

    agent->SetIsStopped(true);
    // Zeroed before the position is noted, so that leftover speed does not carry the agent away
    // from it.
    agent->SetVelocity(Vector3(0));
    Vector3 held = agent->transform()->position();
    rt.StepSeconds(1.f);
    EXPECT_LT(Distance(agent->transform()->position(), held), 0.05f) << "stopped stays put";
    // No new destination is set after the release: stopping must keep the old one for the agent to
    // walk on.
    agent->SetIsStopped(false);
    rt.StepSeconds(0.5f);
    EXPECT_GT(agent->transform()->position().x, held.x + 0.5f) << "and walks on when released";

    // The position is checked without a step in between, so a warp has to move the transform at
    // once.
    ASSERT_TRUE(agent->Warp({0, 0, 12}));
    EXPECT_NEAR(agent->transform()->position().z, 12.f, 0.05f);
    agent->SetStoppingDistance(3.f);
    agent->SetDestination({0, 0, -2});
    // The agent should halt near z = 1, 3 m short of the target. Those 11 m take under 3 s at 4
    // m/s, so the rest of the time shows that it stays there.
    rt.StepSeconds(8.f);
    float gap = Distance(agent->transform()->position(), Vector3(0, 0, -2));
    EXPECT_GT(gap, 2.5f);
    EXPECT_LT(gap, 3.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.2f);
    EXPECT_FALSE(agent->Warp({100, 0, 100})) << "off the mesh";
}

TEST(NavigationBuildTest, MovingBodiesTriggersAndOtherLayersAreNotGround) {
    // Leaves out the fixture because its 40 m floor would lie under the other boxes and answer for
    // them. Here the four boxes are 10 m apart, so a sample with a reach of 0.5 can only meet the
    // one it is aimed at.
    TestRuntime rt{1.f / 60.f};
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* trigger = Box("zone", {0, -0.5f, 20}, {10, 1, 10});
    trigger->SetIsTrigger(true);
    BoxCollider* crate = Box("crate", {0, -0.5f, -20}, {10, 1, 10});
    // Even a kinematic body, which physics forces do not move, keeps its collider out of the bake.
    engine::AddComponent<Rigidbody>(crate->gameObject())->SetIsKinematic(true);
    BoxCollider* water = Box("water", {20, -0.5f, 0}, {10, 1, 10});
    engine::SetLayer(water->gameObject(), 4);
    NavMeshBuildSettings s;
    // Every layer except number 4, the one given to the water box.
    s.layerMask = ~(1u << 4);
    ASSERT_TRUE(NavMesh::Build(s));
    // The plain floor must be found first; otherwise the misses below could come from an empty
    // mesh.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, NavMesh::AllAreas, nullptr));
    for (Vector3 p : {Vector3(0, 0, 20), Vector3(0, 0, -20), Vector3(20, 0, 0)})
        EXPECT_FALSE(NavMesh::SamplePosition(p, 0.5f, NavMesh::AllAreas, nullptr)) << p.x << "," << p.z;

    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, NavMesh::AllAreas, nullptr));
}

}  // namespace
