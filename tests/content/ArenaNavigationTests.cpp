/*
 * Plays a headless match with eight bots in each listed arena and tests the navigation mesh in two
 * ways. On the first step with the game scene active and its mesh built, it asks for paths across
 * chosen buildings and samples along them to see that they keep clear. On that step and each later
 * one it measures how near the agents are to the blocks and adds up unbroken contact time. The
 * match settings are shared state: SetUp fills them before BootScenes runs, and TearDown puts the
 * defaults back for later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/MatchLayout.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vector3;

// How far `p` lies outside a block's footprint, on the ground (0 inside it).
float DistanceToFootprint(const Vector3& p, const content::ArenaData::Block& b) {
    // The block counts as lying along the axes. For a block of 8 by 1 centred on the origin, the
    // point (6, 0, 0.2) gives dx = 6 - 4 = 2 and dz = 0, since 0.2 is within the half depth of
    // 0.5, so the distance is 2.
    const float dx = std::max(std::abs(p.x - b.at.x) - b.size.x * 0.5f, 0.f);
    const float dz = std::max(std::abs(p.z - b.at.z) - b.size.z * 0.5f, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

// The reference points into `arena`, which must outlive it. An unknown name fails the test but
// still returns the first block, so the caller can go on; that needs at least one block.
const content::ArenaData::Block& BlockNamed(const content::ArenaData& arena, const std::string& name) {
    for (const auto& b : arena.blocks)
        if (b.name == name) return b;
    ADD_FAILURE() << "no block " << name;
    return arena.blocks.front();
}

class ArenaNavigationTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseMemoryOnly();
        // A fixed seed gives the same run of random numbers each time.
        engine::Random::InitState(3);
        content::matchSettings().arena = GetParam();
        content::matchSettings().arenaFixed = true;  // as --arena names it
        content::matchSettings().bots = 8;
        content::matchSettings().matchSeconds = kSeconds;
        std::vector<game::ContentProblem> problems;
        arena = content::LoadArena(GetParam(), problems);
        // The test body dereferences `arena`; a fatal failure here makes gtest skip the body.
        ASSERT_TRUE(arena) << GetParam();
    }
    void TearDown() override {
        content::matchSettings() = content::MatchSettings{};
        engine::PlayerPrefs::UseMemoryOnly();
    }
    static constexpr float kSeconds = 60.f;
    TestRuntime rt;
    std::shared_ptr<const content::ArenaData> arena;
};

// Each arena's mesh comes from its own layout: a path between the two sides of
// a building goes round it, and the bots of a whole match walk round the
// buildings instead of standing pressed against them.
TEST_P(ArenaNavigationTest, BotsFindTheirWayRoundTheBuildings) {
    // A building of each arena, crossed south to north.
    const std::map<std::string, std::vector<std::string>> crossed = {
        {"city", {"BuildingWest", "Kiosk", "Warehouse"}},
        {"harbour", {"ContainerRowWest", "CraneBase"}},
    };
    // Two limits come from this: a path point must keep at least half of it, 0.225, from the
    // building, and an agent nearer than 0.55 to a block counts as touching it.
    const float agentRadius = 0.45f;
    const float frame = content::HeadlessMatch::kFrame;

    content::HeadlessMatch match;
    content::BootScenes();
    bool pathsChecked = false;
    // Per bot: how long it has been touching a block without a break.
    std::map<engine::NavMeshAgent*, float> heldSeconds;
    float worstHold = 0;
    std::string worstBlock;
    auto result = match.Run(kSeconds, [&](uint64_t) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene || scene->name() != "Game" || !engine::NavMesh::IsBuilt()) return;
        if (!pathsChecked) {
            // Set before the checks, because a failed ASSERT leaves only this callback while the
            // match plays on; the paths are then not tried again on the next step.
            pathsChecked = true;
            // at() throws for an arena without an entry in `crossed`, so an arena added to the
            // suite below needs one.
            for (const std::string& name : crossed.at(GetParam())) {
                const auto& b = BlockNamed(*arena, name);
                // Measured from the block's centre, so both ends lie 2 beyond its faces: a block
                // 10 deep gives a reach of 7.
                const float reach = b.size.z * 0.5f + 2.f;
                engine::NavMeshHit from, to;
                ASSERT_TRUE(
                    engine::NavMesh::SamplePosition(b.at - Vector3(0, 0, reach), 1.f, engine::NavMesh::AllAreas, &from))
                    << name << ": south of it is on the mesh";
                ASSERT_TRUE(
                    engine::NavMesh::SamplePosition(b.at + Vector3(0, 0, reach), 1.f, engine::NavMesh::AllAreas, &to))
                    << name << ": north of it is on the mesh";
                engine::NavMeshPath path;
                ASSERT_TRUE(engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, path))
                    << name;
                // The extra 1 keeps a nearly straight path from passing: with ends 14 apart the
                // route must be longer than 15.
                EXPECT_GT(path.length(), engine::Distance(from.position, to.position) + 1.f)
                    << name << ": the way round is longer than the way through";
                const auto& corners = path.corners();
                std::string route;
                for (const Vector3& c : corners)
                    route += " (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
                for (size_t i = 1; i < corners.size(); ++i)
                    for (int k = 0; k <= 20; ++k) {
                        // Both corners can be clear while the leg between them crosses the
                        // building, so each leg is tried at 21 points, its ends included. A leg of
                        // 10 gets one every 0.5.
                        const Vector3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * (k / 20.f);
                        ASSERT_GE(DistanceToFootprint(p, b), agentRadius * 0.5f)
                            << name << ": the path runs through the building at " << p.x << ", " << p.z << ":" << route;
                    }
            }
        }
        // A bot against a wall it cannot pass pushes on and stays there.
        for (engine::NavMeshAgent* agent : engine::FindObjectsOfType<engine::NavMeshAgent>()) {
            const Vector3 at = agent->transform()->position();
            // Which block it is does not matter to the timing: an agent sliding from one block
            // straight to its neighbour keeps its held time.
            const content::ArenaData::Block* against = nullptr;
            for (const auto& b : arena->blocks)
                if (DistanceToFootprint(at, b) < agentRadius + 0.1f) against = &b;
            float& held = heldSeconds[agent];
            held = against ? held + frame : 0.f;
            // Held time is above zero only when a block was found this step, so `against` is not
            // null inside.
            if (held > worstHold) {
                worstHold = held;
                worstBlock = against->name;
            }
        }
    });
    ASSERT_TRUE(result.ended);
    // Without this, a match that never got a mesh would leave the callback early each time and
    // pass with nothing measured.
    EXPECT_TRUE(pathsChecked) << "the game scene never had its mesh";
    EXPECT_LT(worstHold, 3.f) << "a bot stood against " << worstBlock << " for " << worstHold << " s";
}

// The arena's name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryArena, ArenaNavigationTest, ::testing::Values("city", "harbour"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
