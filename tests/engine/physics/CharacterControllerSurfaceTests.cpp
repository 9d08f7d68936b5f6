// The mover against the shapes of a level: box faces turned every way, slopes,
// corners, walls met at a slant, ledges, long moves, overlaps it must leave,
// and zones at the edges of walls.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {

class CharacterControllerSurfaceTest : public ::testing::Test {
protected:
    TestRuntime rt{0.02f};  // one fixed step per frame

    // Moves `steps` fixed steps with a constant displacement per step.
    void Walk(CharacterController* cc, const Vector3& perStep, int steps) {
        for (int i = 0; i < steps; ++i) {
            cc->Move(perStep);
            rt.Step();
        }
    }
    // Centre of the capsule's lower cap (the movers here are 2 m tall with a 0.5 m radius, pivot at the feet).
    static Vector3 LowerCap(CharacterController* cc) { return cc->transform()->position() + Vector3(0, 0.5f, 0); }
};

struct FaceCase {
    const char* name;
    Quaternion rotation;
    Vector3 size;
    Vector3 upAxis;  // the box's own axis that ends up looking up
    friend void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }
};

class CharacterControllerFaceTest : public CharacterControllerSurfaceTest,
                                    public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CharacterControllerFaceTest, DropsOntoTheUpperFaceAndRestsASkinAboveItsPlane) {
    const FaceCase c = GetParam();
    MakeBox("block", {0, 0, 0}, c.size, 0, false, c.rotation);
    const Vector3 n = c.rotation * c.upAxis;
    const Vector3 onFace = n * (0.5f * glm::dot(glm::abs(c.upAxis), c.size));
    auto* cc = MakeMover(onFace + Vector3(0, 3, 0));
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    cc->Move({0, -6, 0});  // one long drop: what is far below is seen too
    EXPECT_TRUE(cc->isGrounded());
    ASSERT_FALSE(rec->hitNormals.empty());
    EXPECT_LT(glm::length(rec->hitNormals.back() - n), 1e-3f) << "the face's normal";
    // It stops a skin short along its drop, so a tilted face is a little nearer across.
    float gap = glm::dot(LowerCap(cc) - onFace, n) - cc->radius();
    EXPECT_NEAR(gap, cc->skinWidth() * n.y, 2e-3f) << "a skin above the face, not in it";
    EXPECT_NEAR(cc->transform()->position().x, onFace.x, 1e-4f) << "a straight drop does not slide";
    EXPECT_NEAR(cc->transform()->position().z, onFace.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, CharacterControllerFaceTest,
    ::testing::Values(FaceCase{"flat", kIdentity, {8, 1, 8}, Vec3::up},
                      FaceCase{"on its side", AngleAxis(90.f, Vec3::forward), {1, 8, 8}, Vec3::right},
                      FaceCase{"upside down", AngleAxis(180.f, Vec3::right), {8, 1, 8}, Vec3::down},
                      FaceCase{"a 20 degree ramp", AngleAxis(20.f, Vec3::forward), {8, 1, 8}, Vec3::up},
                      FaceCase{"a ramp turned aside",
                               AngleAxis(35.f, Vec3::up) * AngleAxis(25.f, Vec3::right),
                               {8, 1, 8},
                               Vec3::up}));

TEST_F(CharacterControllerSurfaceTest, DroppedOverTheEdgeOfABoxRestsOnTheEdgeWithItsSlantedNormal) {
    MakeBox("block", {-4, -0.5f, 0}, {8, 1, 8});  // top at y = 0, its edge at x = 0
    auto* cc = MakeMover({0.3f, 2, 0});           // the axis 0.3 m past the edge, the cap over it
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    cc->Move({0, -3, 0});
    EXPECT_TRUE(cc->isGrounded());
    ASSERT_FALSE(rec->hitNormals.empty());
    const Vector3 n = rec->hitNormals.back();
    EXPECT_GT(n.x, 0.3f) << "the edge's normal leans out, towards the capsule";
    EXPECT_LT(cc->transform()->position().y, 0.5f * cc->skinWidth()) << "the cap hangs over the edge, below the top";
    EXPECT_GT(cc->transform()->position().y, -0.05f);
}

TEST_F(CharacterControllerSurfaceTest, StandingStillOnAGentleSlopeStaysPutAndGrounded) {
    Quaternion tilt = AngleAxis(30.f, Vec3::forward);
    MakeBox("ramp", -(tilt * Vec3::up) * 0.5f, {20, 1, 20}, 0, false, tilt);  // surface through the origin
    auto* cc = MakeMover({0, 1, 0});
    cc->Move({0, -2, 0});
    const Vector3 rest = cc->transform()->position();
    for (int i = 0; i < 100; ++i) {
        cc->Move({0, -0.05f, 0});
        rt.Step();
        ASSERT_TRUE(cc->isGrounded()) << "step " << i;
    }
    EXPECT_LT(glm::length(cc->transform()->position() - rest), 1e-3f) << "neither slides nor sinks";
}

TEST_F(CharacterControllerSurfaceTest, WalkingIntoACornerHoldsStillASkinFromBothWalls) {
    MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
    MakeBox("east", {3, 1.5f, 0}, {1, 3, 20});   // face at x = 2.5
    MakeBox("north", {0, 1.5f, 3}, {20, 3, 1});  // face at z = 2.5
    auto* cc = MakeMover({0, 0.1f, 0});
    cc->Move({0, -0.2f, 0});
    Walk(cc, {0.1f, -0.05f, 0.1f}, 60);
    // Met at a slant, the skin is kept along the walk: within a skin of each wall, never in it.
    const float touching = 2.5f - cc->radius();
    const Vector3 held = cc->transform()->position();
    for (float axis : {held.x, held.z}) {
        EXPECT_LT(axis, touching);
        EXPECT_GT(axis, touching - cc->skinWidth() - 1e-3f);
    }
    for (int i = 0; i < 50; ++i) {
        CollisionFlags flags = cc->Move({0.1f, -0.05f, 0.1f});
        rt.Step();
        ASSERT_TRUE(HasFlag(flags, CollisionFlags::Sides) && HasFlag(flags, CollisionFlags::Below)) << "step " << i;
    }
    EXPECT_LT(glm::length(cc->transform()->position() - held), 1e-3f) << "no creeping or jitter in the corner";
}

TEST_F(CharacterControllerSurfaceTest, SlidesAlongAWallMetAtASlantWithTheSpeedAlongIt) {
    for (float degrees : {3.f, 15.f, 45.f}) {  // between the walk and the wall
        SCOPED_TRACE(degrees);
        TestRuntime fresh{0.02f};
        MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
        MakeBox("wall", {1.2f, 1.5f, 0}, {1, 3, 60});  // face at x = 0.7, a skin and a hair from the mover
        auto* cc = MakeMover({0.7f - 0.5f - 0.081f, 0.1f, -20});
        cc->Move({0, -0.2f, 0});
        const float a = Deg2Rad(degrees);
        const Vector3 step = Vector3(std::sin(a), 0, std::cos(a)) * 0.1f;
        const float z0 = cc->transform()->position().z;
        float heldX = 0;
        for (int i = 0; i < 100; ++i) {
            cc->Move(step + Vector3(0, -0.05f, 0));
            fresh.Step();
            const float x = cc->transform()->position().x;
            ASSERT_LT(x, 0.7f - cc->radius()) << "into the wall at step " << i;
            if (i == 50) heldX = x;
            if (i > 50) {
                ASSERT_NEAR(x, heldX, 1e-4f) << "creeping at step " << i;
            }
        }
        EXPECT_NEAR(cc->transform()->position().z - z0, 100 * step.z, 0.02f * 100 * step.z)
            << "only the part into the wall is lost";
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(CharacterControllerSurfaceTest, SteppingOffALedgeSnapsDownALowOneAndFallsFromAHighOne) {
    struct LedgeCase {
        float height;
        bool staysGrounded;
    };
    for (LedgeCase c : {LedgeCase{0.2f, true}, LedgeCase{1.f, false}}) {
        SCOPED_TRACE(c.height);
        TestRuntime fresh{0.02f};
        MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
        MakeBox("platform", {-3, c.height * 0.5f, 0}, {6, c.height, 6});  // its edge at x = 0
        auto* cc = MakeMover({-1, c.height + 0.1f, 0});
        cc->Move({0, -0.2f, 0});
        ASSERT_TRUE(cc->isGrounded());
        bool everInAir = false;
        float lowest = 1e9f;
        for (int i = 0; i < 40; ++i) {
            cc->Move({0.1f, -0.05f, 0});
            fresh.Step();
            everInAir |= !cc->isGrounded();
            // Wholly past the edge (radius and skin) for the first time: held up only by the snap.
            const float x = cc->transform()->position().x;
            if (x > 0.6f && x <= 0.7f) {
                EXPECT_EQ(cc->isGrounded(), c.staysGrounded) << "just past the edge";
            }
            lowest = std::min(lowest, cc->transform()->position().y);
        }
        EXPECT_EQ(everInAir, !c.staysGrounded);
        EXPECT_NEAR(cc->transform()->position().x, 3.f, 0.01f) << "walked on at full speed";
        EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.01f) << "down on the floor";
        EXPECT_GT(lowest, cc->skinWidth() - 0.01f) << "never into the floor";
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(CharacterControllerSurfaceTest, LongMovesStopAtThinWallsAndFloors) {
    struct LongCase {
        const char* name;
        Vector3 motion;
        Vector3 wallCenter, wallSize;
        // Where the feet end on the moving axis.
        float expected;
    };
    for (LongCase c : {LongCase{"a 20 m dash", {20, -0.05f, 0}, {4, 1.5f, 0}, {0.1f, 3, 10}, 4.f - 0.05f - 0.5f},
                       LongCase{"a 40 m fall", {0, -40, 0}, {0, -10, 0}, {4, 0.1f, 4}, -10.f + 0.05f}}) {
        SCOPED_TRACE(c.name);
        TestRuntime fresh{0.02f};
        MakeBox("floor", {0, -30.5f, 0}, {60, 1, 60});
        MakeBox("thin", c.wallCenter, c.wallSize);
        auto* cc = MakeMover({0, 0, 0});
        cc->Move(c.motion);
        const Vector3 p = cc->transform()->position();
        if (c.motion.x > 0.f) EXPECT_NEAR(p.x, c.expected - cc->skinWidth(), 0.01f);
        else EXPECT_NEAR(p.y, c.expected + cc->skinWidth(), 0.01f);
    }
}

TEST_F(CharacterControllerSurfaceTest, AMoveLeavesABoxThatCameToOverlapIt) {
    for (bool movedByCode : {false, true}) {
        SCOPED_TRACE(movedByCode ? "a box moved into it by code" : "a box made over it");
        TestRuntime fresh{0.02f};
        MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
        auto* cc = MakeMover({0, 0.1f, 0});
        cc->Move({0, -0.2f, 0});
        // Its face at x = 0.3: 0.2 m into the capsule's side.
        BoxCollider* box = MakeBox("box", {movedByCode ? 5.f : 0.8f, 1, 0}, {1, 2, 4});
        fresh.Step();
        if (movedByCode) {
            box->transform()->SetPosition({0.8f, 1, 0});
            fresh.Step();
        }
        cc->Move({0, -0.05f, 0});
        EXPECT_LE(cc->transform()->position().x, 0.3f - cc->radius() + 1e-3f) << "out of the box";
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(CharacterControllerSurfaceTest, AZoneFlushWithTheFaceOfAWallPushedAgainstIsNeverEntered) {
    // A zone that starts where the building's face is, as neighbouring areas of a level meet.
    MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
    MakeBox("building", {4, 1.5f, 0}, {4, 3, 20});                // face at x = 2
    MakeBox("zone", {6, 1, 0}, {8, 6, 20}, 0, /*trigger=*/true);  // from x = 2 on
    auto* cc = MakeMover({0, 0.1f, -5});
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    cc->Move({0, -0.2f, 0});
    Walk(cc, {0.1f, -0.05f, 0.02f}, 80);  // into the face, sliding along it
    EXPECT_NEAR(cc->transform()->position().x, 2.f - cc->radius() - cc->skinWidth(), 0.01f);
    EXPECT_TRUE(rec->events.empty()) << "first event: " << rec->events.front();
}

TEST_F(CharacterControllerSurfaceTest, LeavingAZoneIsToldAtTheStepTheCapsuleIsOutOfIt) {
    MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
    MakeBox("zone", {-2.675f, 1, 0}, {5, 3, 5}, 0, true);  // its east face at x = -0.175
    auto* cc = MakeMover({0, 0.1f, 0});
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    cc->Move({0, -0.2f, 0});
    rt.Step();
    ASSERT_EQ(Folded(rec->events), std::vector<std::string>{"enter zone"});
    for (int i = 1; i <= 10; ++i) {
        rec->events.clear();
        cc->Move({0.1f, -0.05f, 0});
        rt.Step();
        const float clearance = cc->transform()->position().x - cc->radius() + 0.175f;
        SCOPED_TRACE(clearance);
        if (clearance < 0.f) {
            EXPECT_EQ(rec->events, std::vector<std::string>{"stay zone"}) << "step " << i;
        } else if (clearance < 0.1f) {
            EXPECT_EQ(rec->events, std::vector<std::string>{"exit zone"}) << "step " << i << ": out at this step";
        } else {
            EXPECT_TRUE(rec->events.empty()) << "step " << i;
        }
    }
}

}  // namespace
