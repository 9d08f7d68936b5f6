/*
 * Checks rays, sphere casts and overlaps, and what their answers depend on: layer masks, trigger
 * settings, collider shapes and bounds, and transform changes. The QueryTest fixture lines up
 * three boxes along +z with near faces at 1.9, 3.5 and 5.5, from which its expected distances
 * follow; the other tests build their own scenes. Many queries come right after a change with no
 * step between, so they also check that the change counts at once. Inside a Presentation::Scope
 * the opposite holds: a moved collider is still found at its old place until a query after the
 * scope. Layer pairs and particle hits are tested here too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixtures.h"
#include "engine/core/Presentation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ParticleCollisionEmitter.h"

using namespace engine;
using namespace physics_test;

namespace {

class QueryTest : public ::testing::Test {
protected:
    // Comes before the boxes so that the runtime is up when their initialisers create objects.
    TestRuntime rt{0.02f};
    // Along +z from the origin: a trigger at 2, a layer-9 box at 4, a default box at 6.
    BoxCollider* zone = MakeBox("zone", {0, 0, 2}, {1, 1, 0.2f}, 0, true);
    BoxCollider* near9 = MakeBox("near9", {0, 0, 4}, {1, 1, 1}, 9);
    BoxCollider* far0 = MakeBox("far0", {0, 0, 6}, {1, 1, 1}, 0);
};

TEST_F(QueryTest, RaycastHitsTheNearestColliderInFrontThatTheMaskLets) {
    struct Case {
        const char* what;
        Vector3 direction;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const uint32_t all = Physics::AllLayers;
    // Bit n of a mask stands for layer n, so all & ~(1u << 9) drops near9 and the ray goes on to
    // far0 at 6 - 0.5 = 5.5. The "too short" ray ends at 3, before the face at 3.5, and passes the
    // trigger at 1.9 because triggers are not asked for.
    for (const Case& c : {
             Case{"nearest solid", {0, 0, 1}, 100, all, false, "near9", 3.5f},
             Case{"layer 9 masked out", {0, 0, 1}, 100, all & ~(1u << 9), false, "far0", 5.5f},
             Case{"only layer 9", {0, 0, 1}, 100, 1u << 9, false, "near9", 3.5f},
             Case{"empty mask", {0, 0, 1}, 100, 0, false, nullptr, 0},
             Case{"too short", {0, 0, 1}, 3, all, false, nullptr, 0},
             Case{"behind the origin", {0, 0, -1}, 100, all, false, nullptr, 0},
             Case{"triggers when asked", {0, 0, 1}, 100, all, true, "zone", 1.9f},
         }) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray({0, 0, 0}, c.direction), c.maxDistance, c.mask, &hit, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // The hit is read only when something was found; the cases without a hit have no name to
        // compare.
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +z, so the hit's z equals its distance, and
        // the face it meets looks back along -z.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    auto all3 = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100, all, true);
    // Guards the indexing below, which expects the hits sorted from nearest to farthest.
    ASSERT_EQ(all3.size(), 3u);
    EXPECT_EQ(all3[0].collider->name(), "zone");
    EXPECT_EQ(all3[2].collider->name(), "far0");
}

TEST_F(QueryTest, RaySeesAColliderMovedByCodeAtOnce) {
    // Puts far0 in front of the others with its near face at 0.5. No step follows, so the query
    // itself has to pick up the move.
    far0->transform()->SetPosition({0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit));
    EXPECT_EQ(hit.collider.get(), far0);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsEveryTouchingColliderOnTheMaskedLayers) {
    struct Case {
        Vector3 center;
        float radius;
        uint32_t mask;
        bool triggers;
        std::vector<std::string> expected;
    };
    // near9 spans 3.5 to 4.5 and far0 5.5 to 6.5. A sphere at 5 is 0.5 from both, so radius 0.6
    // finds the two and 0.4 finds none; a sphere at 3 with radius 1 reaches both the zone and
    // near9.
    for (const Case& c : {
             Case{{0, 0, 4}, 0.1f, Physics::AllLayers, false, {"near9"}},  // inside a box
             Case{{0, 0, 5}, 0.6f, Physics::AllLayers, false, {"near9", "far0"}},
             Case{{0, 0, 5}, 0.6f, 1u << 0, false, {"far0"}},
             Case{{0, 0, 5}, 0.4f, Physics::AllLayers, false, {}},  // between the boxes
             Case{{0, 0, 3}, 1.f, Physics::AllLayers, false, {"near9"}},
             Case{{0, 0, 3}, 1.f, Physics::AllLayers, true, {"zone", "near9"}},
         }) {
        std::vector<std::string> names;
        for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            names.push_back(col->name());
        // The comparison depends on order: the expected names follow the order in which the
        // fixture makes the boxes.
        EXPECT_EQ(names, c.expected) << "at z " << c.center.z << " radius " << c.radius;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.25f, &hit, 100.f));
    EXPECT_EQ(hit.collider.get(), near9);
    // The distance is how far the sphere's centre travels: 3.5 - 0.25 = 3.25.
    EXPECT_NEAR(hit.distance, 3.25f, 0.01f);
}

TEST_F(QueryTest, ALayerChangeReachesTheFilters) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100.f, 1u << 9, &hit));
    // No step follows here either: the old mask must miss and the new one must hit straight away.
    near9->gameObject()->SetLayer(3);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100.f, 1u << 9, &hit));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100.f, 1u << 3, &hit));
    EXPECT_EQ(hit.collider.get(), near9);
}

TEST_F(QueryTest, DisabledAndDeactivatedCollidersAreNotFound) {
    near9->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit));
    EXPECT_EQ(hit.collider.get(), far0);
    // near9 is switched off through its component and far0 through its whole object. The trigger
    // zone is still on the ray, but this call does not report it.
    far0->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit));
    near9->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit));
    EXPECT_EQ(hit.collider.get(), near9);
}

TEST(LayerTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // The unknown name adds no bit; its -1 must not be used as a shift. The result is 1 + 256 =
    // 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Player", "NoSuchLayer"}), (1u << 0) | (1u << 8));
    // The new name has to work both ways: from index 12 to "Ground", and from "Ground" to bit 12.
    LayerMask::SetLayerName(12, "Ground");
    EXPECT_EQ(LayerMask::LayerToName(12), "Ground");
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Ground"})).Contains(12));
}

TEST(LayerTest, IgnoredLayerPairsDoNotMeet) {
    TestRuntime rt{0.02f};
    Physics::IgnoreLayerCollision(9, 10);
    // Asked in reverse order, because the setting belongs to the pair and not to a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
    MakeBox("floor10", {0, -0.5f, 0}, {20, 1, 20}, 10);
    MakeBox("wall10", {3, 1.5f, 0}, {1, 3, 20}, 10);
    GameObject* ball = GameObject::Create("ball9");
    ball->SetLayer(9);
    // Above the floor, which reaches from x = -10 to 10, so the ball would land on it if the pair
    // were not ignored.
    ball->transform()->SetPosition({-5, 2, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    auto* cc = MakeMover({0, 0.5f, 0}, 9);
    // 50 moves of 0.2 cover 10 m, well past the wall at 2.5 to 3.5, and the steps give the ball 1
    // s to fall.
    for (int i = 0; i < 50; ++i) {
        cc->Move({0.2f, 0, 0});
        rt.Step();
    }
    EXPECT_GT(cc->transform()->position().x, 8.f) << "the mover walks through the wall";
    EXPECT_LT(ball->transform()->position().y, -1.f) << "the ball falls through the floor";
    // Turning the pair back on brings the floor back for the same objects.
    Physics::SetLayerCollision(9, 10, true);
    cc->transform()->SetPosition({0, 0.5f, 0});
    // From feet at 0.5 the drop of 1 reaches the floor, which now stops the mover again.
    EXPECT_TRUE(HasFlag(cc->Move({0, -1, 0}), CollisionFlags::Below));
}

TEST(ColliderTest, BoundsFollowTheTransformAndClosestPointClamps) {
    TestRuntime rt{0.02f};
    auto* box = MakeBox("box", {10, 0, 0}, {4, 2, 1}, 0, false, AngleAxis(90.f, Vec3::up));
    // The offset lies along the axis of the turn, so the rotation leaves it as it is and the
    // bounds are centred at (10, 1, 0).
    box->SetCenter({0, 1, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 10.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 1.f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f) << "turned a quarter: x and z swap";
    EXPECT_NEAR(b.extents.z, 2.f, 1e-4f);
    EXPECT_NEAR(b.min().y, 0.f, 1e-4f);
    EXPECT_NEAR(b.max().y, 2.f, 1e-4f);
    // The bounds run from (9.5, 0, -2) to (10.5, 2, 2). Clamping each axis on its own turns (0, 5,
    // 0) into (9.5, 2, 0).
    Vector3 p = box->ClosestPointOnBounds({0, 5, 0});
    EXPECT_NEAR(p.x, 9.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(p.z, 0.f, 1e-4f);
    // A point within the bounds comes back unchanged, not pushed out to a face.
    Vector3 inside = box->ClosestPointOnBounds({10, 1, 1});
    EXPECT_EQ(inside, Vector3(10, 1, 1));

    GameObject* go = GameObject::Create("capsule");
    go->transform()->SetPosition({0, 3, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* cap = go->AddComponent<CapsuleCollider>();
    // The scale of 2 acts on height and radius alike: the capsule becomes 4 high and 2 wide, so
    // its half sizes are 2 and 1.
    EXPECT_NEAR(cap->bounds().extents.y, 2.f, 1e-4f);
    EXPECT_NEAR(cap->bounds().extents.x, 1.f, 1e-4f);
}

// Colliders of one size may share their shape underneath: changing one's size,
// by its own setting or its scale, leaves the others as they were.
TEST(ColliderTest, ResizingOneOfSeveralEqualCollidersLeavesTheOthers) {
    TestRuntime rt{0.02f};
    auto sphere = [](float x) {
        GameObject* go = GameObject::Create("sphere" + std::to_string(static_cast<int>(x)));
        go->transform()->SetPosition({x, 0, 0});
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(0.5f);
        return s;
    };
    SphereCollider* kept = sphere(0);
    SphereCollider* grown = sphere(10);
    SphereCollider* scaled = sphere(20);
    BoxCollider* box = MakeBox("box", {30, 0, 0}, {1, 1, 1});
    BoxCollider* twin = MakeBox("twin", {40, 0, 0}, {1, 1, 1});
    // Puts the equal colliders into the world before any is resized, so the changes below act on
    // shapes already in use.
    rt.Step();
    grown->SetRadius(2.f);
    scaled->transform()->SetLocalScale({3, 3, 3});
    box->SetSize({4, 4, 4});
    // Made after the resizes with the old radius of 0.5; it must not pick up the size given to
    // grown.
    SphereCollider* later = sphere(50);
    rt.Step();
    struct Probe {
        float x;
        bool hit;
    };
    // A ray straight down 1.5 m beside each centre.
    for (Probe p :
         {Probe{0, false}, Probe{10, true}, Probe{20, true}, Probe{30, true}, Probe{40, false}, Probe{50, false}}) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray({p.x + 1.5f, 10, 0}, {0, -1, 0}), 20.f, Physics::AllLayers, &hit);
        EXPECT_EQ(found, p.hit) << "beside x " << p.x;
    }
    // 0.4 beside the centre is within the original 0.5, so these rays show that the untouched
    // colliders have not shrunk or vanished. The casts give the list one element type.
    for (Collider* c : {static_cast<Collider*>(kept), static_cast<Collider*>(later), static_cast<Collider*>(twin)}) {
        RaycastHit hit;
        Vector3 at = c->transform()->position();
        ASSERT_TRUE(Physics::Raycast(Ray(at + Vector3(0.4f, 10, 0), {0, -1, 0}), 20.f, Physics::AllLayers, &hit));
        EXPECT_EQ(hit.collider.get(), c);
    }
}

TEST(ColliderTest, MeshColliderIsHitOnItsTriangles) {
    TestRuntime rt{0.02f};
    GameObject* go = GameObject::Create("ground");
    go->transform()->SetPosition({0, 1, 0});
    auto* mesh = go->AddComponent<MeshCollider>();
    // A flat square from -5 to 5 made of two triangles that share the corners 0 and 2. The
    // object's height of 1 puts its surface at y = 1.
    mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1, 10, 1}, {0, -1, 0}), &hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
    // x = 6 is past the edge at 5. The null hit pointer shows that a caller may ask without
    // wanting details.
    EXPECT_FALSE(Physics::Raycast(Ray({6, 10, 1}, {0, -1, 0}), nullptr));
    EXPECT_NEAR(mesh->bounds().min().x, -5.f, 1e-4f);
    auto* cc = MakeMover({0, 3, 0});
    // A drop from 3 to -2 crosses the surface at y = 1, so the triangles must stop the capsule as
    // well as a ray.
    EXPECT_TRUE(HasFlag(cc->Move({0, -5, 0}), CollisionFlags::Below));
    EXPECT_NEAR(cc->transform()->position().y, 1.f + cc->skinWidth(), 0.02f);
}

TEST(ParticleCollisionTest, ParticlesThatMeetAColliderTellBothObjects) {
    TestRuntime rt{0.02f};
    auto* wall = MakeBox("wall", {0, 0, 5}, {10, 10, 1});
    auto* wallRec = wall->gameObject()->AddComponent<Recorder>();
    auto* side = MakeBox("side", {5, 0, 0}, {1, 10, 10}, 9);
    auto* sideRec = side->gameObject()->AddComponent<Recorder>();
    GameObject* flame = GameObject::Create("flame");
    auto* emitter = flame->AddComponent<ParticleCollisionEmitter>();
    emitter->rateOverTime = 50.f;
    // At 20 m/s a particle covers the 4.5 m to the wall's near face in about 0.23 s, well within
    // its lifetime.
    emitter->startSpeed = 20.f;
    emitter->startLifetime = 2.f;
    emitter->collidesWith = ~(1u << 9);
    auto* flameRec = flame->AddComponent<Recorder>();
    rt.StepSeconds(1.f);
    EXPECT_TRUE(emitter->isPlaying());
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(wallRec->particleHits.empty());
    EXPECT_EQ(wallRec->particleHits.front(), "flame");
    EXPECT_EQ(flameRec->particleHits.front(), "wall");
    EXPECT_EQ(wallRec->particleHits.size(), flameRec->particleHits.size());
    // One second is 50 steps of 0.02 s, so one report per step gives 50 at most, however many
    // particles land together.
    EXPECT_LE(wallRec->particleHits.size(), 50u) << "at most one report per object and step";
    EXPECT_TRUE(sideRec->particleHits.empty()) << "layers outside the mask are not hit";
    for (auto& p : emitter->particles()) EXPECT_LT(p.position.z, 4.5f) << "no particle passes the wall";
    emitter->Stop();
    // One second is shorter than the 2 s lifetime, so the last particles can be gone by now only
    // if the wall ended them.
    rt.StepSeconds(1.f);
    EXPECT_FALSE(emitter->IsAlive()) << "particles die on the wall once emission stops";
}

}  // namespace

namespace {

// A look from the picture sees the world as the rules last left it and leaves
// it so; the rules' next query brings it up to date.
TEST_F(QueryTest, AQueryFromThePresentationLeavesMovedCollidersWhereBulletHadThem) {
    rt.Step();  // the boxes are in the world
    far0->transform()->SetPosition({0, 0, 20});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // near9 stands between the origin and far0, so its layer is masked out for the rays here.
    const uint32_t notNine = Physics::AllLayers & ~(1u << 9);
    RaycastHit hit;
    {
        // Lives until the closing brace; the queries in this block count as coming from the
        // picture.
        Presentation::Scope looking;
        ASSERT_TRUE(Physics::Raycast(ray, 100, notNine, &hit));
        EXPECT_EQ(hit.collider->name(), "far0") << "still where the last sync put it";
        EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
        Physics::SyncTransforms();  // asked from the picture: nothing moves
        ASSERT_TRUE(Physics::SphereCast(ray, 0.1f, &hit, 100, notNine));
        // Measured to the old face: 5.5 less the sphere's radius of 0.1.
        EXPECT_NEAR(hit.distance, 5.4f, 1e-3f);
        // far0's transform already says z = 20, but the world still has it at 6, so nothing is
        // found there.
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 20}, 1.f).size(), 0u);
    }
    // The first query after the scope brings the move in without a step: the near face is now at
    // 20 - 0.5 = 19.5.
    ASSERT_TRUE(Physics::Raycast(ray, 100, notNine, &hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f) << "a rule's query sees the move";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 20}, 1.f).size(), 1u);
}

}  // namespace
