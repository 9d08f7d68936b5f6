/*
 * Checks how a bot chooses what to attack and when it lets go. The manager keeps enabled targets
 * in a list and the player apart from them: FindTarget searches the list, while ScanPlayer looks
 * only at the player and may replace another target. Team, distance and a walkable path decide who
 * qualifies; priority then picks the winner, and the order of registration settles ties. The mesh
 * has to be built before the agent is made, and a frame has to pass before a new obstacle cuts
 * into it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AITarget.h"
#include "game/ai/AITargetManager.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;

namespace {

// A 40 x 40 floor with its top at y = 0, a 2.5 high crate whose top is mesh
// nobody can walk up to, a manager, and a searching bot at the origin
// (team 1, attacking teams 0 and 2, search radius 4).
class TargetingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Box({0, -0.5f, 0}, {40, 1, 40});
        // The crate covers x from -3.5 to -1.5 and z from -1 to 1, which leaves the origin, where
        // the bot stands, free.
        Box({-2.5f, 1.25f, 0}, {2, 2.5f, 2});
        ASSERT_TRUE(NavMesh::Build());
        GameObject::Create("Targets")->AddComponent<AITargetManager>();
        manager = FindObjectOfType<AITargetManager>();
        GameObject* go = GameObject::Create("Bot");
        agent = go->AddComponent<NavMeshAgent>();
        bot = go->AddComponent<AITarget>();
        bot->Agent = Ref<NavMeshAgent>(agent);
        bot->Team = 1;
        bot->Enemies = {0, 2};
        // One frame settles the agent on the mesh. Target adds the height it ends up at to its
        // positions, so distances are purely horizontal; otherwise a target at x = 4 could be
        // slightly more than 4 away and upset the boundary cases.
        rt.Step();
        ground = go->transform()->position().y;  // the agent stands on the mesh
    }
    static void Box(const Vector3& center, const Vector3& size) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    // Waking is deferred until the fields are set, because waking registers the target and
    // IsPlayer decides whether it joins the list or becomes the player. The obstacle goes on
    // before the AITarget so that it is already there at that moment.
    AITarget* Target(const std::string& name, int team, int priority, const Vector3& at, bool isPlayer = false,
                     std::optional<Vector3> obstacleSize = std::nullopt) {
        Runtime::Get().BeginDeferredAwake();
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at + Vector3(0, ground, 0));
        if (obstacleSize) go->AddComponent<NavMeshObstacle>()->SetSize(*obstacleSize);
        auto* t = go->AddComponent<AITarget>();
        t->Team = team;
        t->Priority = priority;
        t->IsPlayer = isPlayer;
        Runtime::Get().EndDeferredAwake();
        return t;
    }
    // Searches with the bot's own radius and turns a null result into "none", so that each case
    // can be compared by name.
    std::string Found() {
        Transform* t = manager->FindTarget(bot, bot->MaxDistanceToTarget);
        return t ? t->gameObject()->name() : "none";
    }

    TestRuntime rt;
    AITargetManager* manager = nullptr;
    NavMeshAgent* agent = nullptr;
    AITarget* bot = nullptr;
    float ground = 0.f;
};

TEST_F(TargetingTest, FindTargetByTeamPriorityStableOrderStrictDistanceAndPath) {
    struct Candidate {
        const char* name;
        int team, priority;
        Vector3 at;
        std::optional<Vector3> obstacle = std::nullopt;
    };
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;
        const char* expected;
    };
    // In the third case B and C share priority 3 and B wins by being registered first, although C
    // is nearer at 1 unit against 3. The crate target is about 3.54 away (2.5 across and 2.5 up),
    // inside the radius of 4, so only the missing path rules it out.
    const std::vector<Case> cases = {
        {"equal priority: the first registered", {{"A", 0, 1, {2, 0, 0}}, {"B", 2, 1, {0, 0, 2}}}, "A"},
        {"higher priority wins whatever the order", {{"A", 0, 0, {1, 0, 0}}, {"B", 0, 3, {3, 0, 0}}}, "B"},
        {"stable among the best", {{"A", 0, 0, {1, 0, 0}}, {"B", 0, 3, {3, 0, 0}}, {"C", 2, 3, {0, 0, 1}}}, "B"},
        {"a team the bot does not attack", {{"A", 5, 9, {1, 0, 0}}, {"Mate", 1, 9, {0, 0, 1}}}, "none"},
        {"exactly at the search radius is out", {{"A", 0, 0, {4, 0, 0}}}, "none"},
        {"just inside the radius", {{"A", 0, 0, {3.99f, 0, 0}}}, "A"},
        {"unreachable on the crate, reachable behind",
         {{"Crate", 0, 9, {-2.5f, 2.5f, 0}}, {"B", 0, 0, {0, 0, -2}}},
         "B"},
        {"a parked car is approached beside its obstacle", {{"Car", 0, 0, {0, 0, 3}, Vector3{2, 1.5f, 3}}}, "Car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AITarget*> made;
        // Creation order is registration order, which the cases about equal priority depend on.
        for (const Candidate& k : c.candidates)
            made.push_back(Target(k.name, k.team, k.priority, k.at, false, k.obstacle));
        rt.Step();  // obstacles carve
        EXPECT_EQ(Found(), c.expected);
        // Immediate destruction clears the registry within the same frame, so no target carries
        // over into the next case. The bot remains in the list, which is why a search has to skip
        // the searcher.
        for (AITarget* t : made) DestroyImmediate(t->gameObject());
        EXPECT_EQ(manager->targets(), std::vector<AITarget*>{bot}) << "destroyed targets leave the registry";
    }
}

TEST_F(TargetingTest, ApproachPointLiesOnTheMeshOutsideTheObstacleOnTheSearchersSide) {
    AITarget* car = Target("Car", 0, 0, {0, 0, 3}, false, Vector3{2, 1.5f, 3});
    rt.Step();
    EXPECT_FLOAT_EQ(car->NavmeshDist(), 3.01f);
    Vector3 point;
    ASSERT_TRUE(AITargetManager::ApproachPoint({0, 0, 0}, *car, agent->radius(), NavMesh::AllAreas, point));
    // The car's centre is at z = 3 and it is 3 deep, so its near face is at 1.5. The searcher
    // stands at z = 0, and a smaller z therefore means its own side.
    EXPECT_LT(point.z, 3.f - 1.5f) << "in front of the car's near face";
    NavMeshPath path;
    // Lying on the mesh is not enough; the agent must also be able to walk to the point.
    EXPECT_TRUE(agent->CalculatePath(point, path));
    EXPECT_FLOAT_EQ(Target("Post", 0, 0, {5, 0, 5})->NavmeshDist(), 0.f);
}

TEST_F(TargetingTest, BotWithoutAnAgentFindsNothingAndNeverItself) {
    // Team 1 is the bot's own, so by team alone the bot would now count as its own enemy.
    bot->Enemies = {0, 1};
    Target("A", 0, 0, {1, 0, 0});
    // Without an agent no path can be worked out, so even a target 1 unit away is not found.
    bot->Agent.reset();
    EXPECT_EQ(Found(), "none");
    bot->Agent = Ref<NavMeshAgent>(agent);
    EXPECT_EQ(Found(), "A");
    DestroyImmediate(Find("A"));
    EXPECT_EQ(Found(), "none") << "its own team is attacked, but not itself";
}

TEST_F(TargetingTest, PlayerTestAcceptsTheLimitAndFollowDistanceDropsIt) {
    // The player stands at exactly the search radius of 4, a distance at which FindTarget turns a
    // target down but ScanPlayer accepts it.
    AITarget* player = Target("Player", 0, 0, {4, 0, 0}, true);
    EXPECT_EQ(manager->player(), player);
    EXPECT_EQ(manager->targets(), std::vector<AITarget*>{bot}) << "the player is kept apart from the other targets";
    ASSERT_TRUE(bot->ScanPlayer()) << "the player test accepts equality";
    EXPECT_TRUE(bot->TargetIsPlayer());
    EXPECT_EQ(bot->CurrentTarget(), player->transform());

    struct Case {
        float x;
        bool kept;
    };
    for (const Case& c : {Case{9.9f, true}, Case{10.f, true}, Case{10.1f, false}}) {
        SCOPED_TRACE(c.x);
        // The target is set again for each case, since a case that drops it would leave nothing
        // for the next to keep. The limit itself still counts as near: 10 is kept and 10.1 is not.
        bot->SetCurrentTarget(player->transform());
        player->transform()->SetPosition({c.x, ground, 0});
        bot->Refresh();
        EXPECT_EQ(bot->CurrentTarget() != nullptr, c.kept);
    }

    // The last case left the bot without a target, so this tests picking the player up, not
    // holding on: 4.01 is beyond the radius of 4, though well within the follow distance of 10.
    player->transform()->SetPosition({4.01f, ground, 0});
    EXPECT_FALSE(bot->ScanPlayer());
    EXPECT_FALSE(bot->TargetIsPlayer());
    player->transform()->SetPosition({0.5f, 0, 0});
    bot->Enemies = {2};
    EXPECT_FALSE(bot->ScanPlayer()) << "a bot that does not attack the player's team ignores it however close";
    EXPECT_EQ(manager->FindTarget(bot, 100.f), nullptr) << "nor does the player count among the other targets";

    // A player target replaces another one; Scan keeps whatever target there is.
    bot->Enemies = {0};
    AITarget* other = Target("Other", 0, 0, {0, 0, 1});
    // Scan keeps an existing target, so the current one is cleared to make it search.
    bot->SetCurrentTarget(nullptr);
    ASSERT_TRUE(bot->Scan());
    EXPECT_EQ(bot->CurrentTarget(), other->transform());
    ASSERT_TRUE(bot->ScanPlayer());
    EXPECT_EQ(bot->CurrentTarget(), player->transform());
    // Scan reports success here because the player is already held; it does not go back to the
    // other target.
    EXPECT_TRUE(bot->Scan());
    EXPECT_EQ(bot->CurrentTarget(), player->transform());

    player->gameObject()->SetActive(false);
    EXPECT_EQ(manager->player(), nullptr) << "a disabled target leaves the registry";
}

TEST(TargetRegistryTest, TargetsEnabledBeforeTheManagerJoinItWhenItIsMade) {
    TestRuntime rt;
    // With no manager in the scene yet, the target is enabled but cannot register; the manager
    // picks it up when it is made.
    auto* early = GameObject::Create("Early")->AddComponent<AITarget>();
    EXPECT_FALSE(early->registered());
    auto* manager = GameObject::Create("Targets")->AddComponent<AITargetManager>();
    EXPECT_TRUE(early->registered());
    ASSERT_EQ(manager->targets().size(), 1u);
    early->SetEnabled(false);
    EXPECT_TRUE(manager->targets().empty());
}

}  // namespace
