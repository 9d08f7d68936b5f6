/*
 * Drives a CharacterController with Move calls against boxes placed per test and checks where it
 * stops, which flags and normals it reports and which callbacks arrive. The fixture holds a
 * runtime and a floor with its top at y = 0; a test adds obstacles and a mover, usually presses it
 * onto the floor, then alternates Move with a runtime step. Expected places are worked out from
 * box faces, the capsule's radius and the skin width. Tests that loop over scenes build a fresh
 * runtime and floor per case and step that one instead of the fixture's.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {

class CharacterControllerTest : public ::testing::Test {
protected:
    // Must stay declared before floor: members are initialised in order, so the runtime is up when
    // MakeFloor creates its object.
    TestRuntime rt{0.02f};  // one fixed step per frame
    BoxCollider* floor = MakeFloor();

    // Walks `steps` fixed steps with a constant displacement per step (and a little gravity).
    void Walk(CharacterController* cc, const Vector3& perStep, int steps) {
        // Move comes before Step, so each step sees the mover's new place. The pull of 0.05 per
        // call does not build up; it only keeps the capsule pressed to the ground between steps.
        for (int i = 0; i < steps; ++i) {
            cc->Move(perStep + Vector3(0, -0.05f, 0));
            rt.Step();
        }
    }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndWalks) {
    auto* cc = MakeMover({0, 0.5f, 0});
    EXPECT_FALSE(cc->isGrounded());
    // From feet at 0.5 a drop of 1 would end at -0.5, so the floor has to stop it.
    CollisionFlags flags = cc->Move({0, -1, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.02f) << "rests one skin width above the floor";

    // 50 steps of 0.1 make the 5 m expected below; at 0.02 s per step that is a speed of 5 m/s.
    Walk(cc, {0.1f, 0, 0}, 50);
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 5.f, 0.01f);
    EXPECT_NEAR(p.y, cc->skinWidth(), 0.02f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().x, 0.1f / 0.02f, 0.05f) << "velocity is the last move over the frame time";
}

TEST_F(CharacterControllerTest, StopsAtAWallReportsItsNormalAndSlidesAlongIt) {
    MakeBox("wall", {3, 1.5f, 0}, {1, 3, 20});  // face at x = 2.5
    auto* cc = MakeMover({0, 0.1f, 0});
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    cc->Move({0, -0.2f, 0});
    Walk(cc, {0.1f, 0, 0}, 40);
    // The capsule's centre is held one radius plus the skin short of the face. The 4 m walk above
    // would otherwise carry it past x = 2.5.
    float stop = 2.5f - cc->radius() - cc->skinWidth();
    EXPECT_NEAR(cc->transform()->position().x, stop, 0.03f);
    float held = cc->transform()->position().x;
    Walk(cc, {0.1f, 0, 0}, 200);
    EXPECT_NEAR(cc->transform()->position().x, held, 0.005f) << "pushing on does not creep into the wall";
    EXPECT_TRUE(HasFlag(cc->Move({0.1f, 0, 0}), CollisionFlags::Sides));
    bool sawWall = false;
    // The recorder also holds floor normals from the downward part of the moves, so the wall's
    // normal is searched for, not expected at a fixed index.
    for (auto& n : rec->hitNormals)
        if (glm::length(n - Vector3(-1, 0, 0)) < 0.02f) sawWall = true;
    EXPECT_TRUE(sawWall) << "the wall's normal reaches OnControllerColliderHit";

    // Pushing diagonally into the wall keeps x and slides along z.
    Walk(cc, {0.1f, 0, 0.1f}, 20);
    EXPECT_NEAR(cc->transform()->position().x, stop, 0.03f);
    // 20 steps ask for 2 m along z; the bound of 1.5 leaves room for a little loss while sliding.
    EXPECT_GT(cc->transform()->position().z, 1.5f);
}

// Reacts to the hits of a move: moves the mover again from inside the callback,
// or destroys it there.
class HitReaction : public Component {
public:
    bool destroy = false;
    // Above zero while the move made from the callback is running, which marks the hits of that
    // move as "inner".
    int depth = 0;
    std::vector<std::string>* hits = nullptr;  // outlives the mover
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Logged before anything else, because the destroy branch ends this component's life.
        hits->push_back((depth > 0 ? "inner " : "outer ") + hit.collider->name());
        if (destroy) {
            DestroyImmediate(gameObject());
            return;
        }
        // The size check lets the very first hit alone start a second move. With the depth check
        // alone, each later outer hit would start one too.
        if (depth == 0 && hits->size() == 1) {
            ++depth;
            GetComponent<CharacterController>()->Move({0, -0.1f, 0});
            --depth;
        }
    }
};

TEST_F(CharacterControllerTest, AHitCallbackMayMoveTheMoverAgainOrDestroyIt) {
    MakeBox("wall", {1.2f, 1.5f, 0}, {1, 3, 20});  // face at x = 0.7
    auto* cc = MakeMover({0, 0.1f, 0});
    // Settles the mover before HitReaction is added, so this floor hit is not in the list.
    cc->Move({0, -0.2f, 0});
    std::vector<std::string> hits;
    auto* reaction = cc->gameObject()->AddComponent<HitReaction>();
    reaction->hits = &hits;
    cc->Move({0.3f, -0.05f, 0});
    // The move from the callback tells its own hit; the first move still tells all of its own after it.
    EXPECT_EQ(hits, (std::vector<std::string>{"outer wall", "inner floor", "outer floor"}));

    hits.clear();
    reaction->destroy = true;
    // Turns false once the mover is destroyed. The raw cc pointer must not be used after the next
    // Move.
    Ref<CharacterController> mover(cc);
    cc->Move({0.3f, -0.05f, 0});
    EXPECT_FALSE(mover) << "destroyed in its first hit";
    EXPECT_EQ(hits.size(), 1u) << "nothing more is told to a destroyed mover";
    // Steps once more to check that the runtime carries on after a mover was destroyed in the
    // middle of its move.
    rt.Step();
}

struct StepCase {
    float height;
    bool climbs;
    // Read as the case's name in the test list ("0.45 m step, stays below").
    friend void PrintTo(const StepCase& c, std::ostream* out) {
        *out << c.height << " m step, " << (c.climbs ? "climbs" : "stays below");
    }
};

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CharacterControllerStepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterControllerStepTest, ClimbsOnlyStepsLowerThanTheStepOffset) {
    const StepCase c = GetParam();
    // A centre at half the height rests the box on the floor: a 0.45 step spans y = 0 to 0.45.
    MakeBox("step", {5, c.height * 0.5f, 0}, {6, c.height, 20});  // front face at x = 2
    auto* cc = MakeMover({0, 0.1f, 0});
    // The heights 0.29 and 0.45 are chosen around this default. If it changed, the cases would no
    // longer test the limit, so the test stops here.
    ASSERT_FLOAT_EQ(cc->stepOffset(), 0.3f);
    cc->Move({0, -0.2f, 0});
    Walk(cc, {0.1f, 0, 0}, 40);
    Vector3 p = cc->transform()->position();
    // A 4 m walk ends near x = 4, on top of the step, which runs from x = 2 to 8.
    if (c.climbs) {
        EXPECT_GT(p.x, 3.5f);
        EXPECT_NEAR(p.y, c.height + cc->skinWidth(), 0.03f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        // Held at the step's face (or its edge, for steps below the capsule's rounded bottom).
        EXPECT_GT(p.x, 1.35f);
        EXPECT_LT(p.x, 1.6f);
        EXPECT_LT(p.y, 0.15f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterControllerStepTest,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.29f, true}, StepCase{0.45f, false},
                                           StepCase{1.0f, false}));

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeAndIsStoppedByASteepOneWithItsNormal) {
    struct SlopeCase {
        float degrees;
        bool climbs;
    };
    for (SlopeCase s : {SlopeCase{30.f, true}, SlopeCase{60.f, false}}) {
        SCOPED_TRACE(s.degrees);
        // Keeps the ramp of one case out of the next; floor, ramp and mover are made anew under
        // this runtime.
        TestRuntime fresh{0.02f};
        MakeFloor();
        // A ramp rising towards +x whose surface passes through (3, 0, 0).
        Quaternion tilt = AngleAxis(s.degrees, Vec3::forward);
        // The normal of the ramp's surface, leaning back towards -x: about (-0.5, 0.87, 0) at 30
        // degrees.
        Vector3 up = tilt * Vec3::up;
        // The box is 1 thick, so moving its centre half a unit down the normal puts the middle of
        // its top face on (3, 0, 0).
        MakeBox("ramp", Vector3(3, 0, 0) - up * 0.5f, {20, 1, 20}, 0, false, tilt);
        auto* cc = MakeMover({0, 0.1f, 0});
        auto* rec = cc->gameObject()->AddComponent<Recorder>();
        cc->Move({0, -0.2f, 0});
        // Written out because Walk steps the fixture's runtime, not this one.
        for (int i = 0; i < 60; ++i) {
            cc->Move({0.1f, -0.05f, 0});
            fresh.Step();
        }
        Vector3 p = cc->transform()->position();
        if (s.climbs) {
            // At x = 5 a 30 degree surface is 2 * tan(30) = 1.15 high, which fits the bound on y.
            EXPECT_GT(p.x, 5.f);
            EXPECT_GT(p.y, 1.f);
        } else {
            EXPECT_LT(p.x, 3.f);
            EXPECT_LT(p.y, 0.5f) << "no higher than the step offset";
            bool sawSlope = false;
            for (auto& n : rec->hitNormals)
                if (glm::length(n - up) < 0.05f) sawSlope = true;
            EXPECT_TRUE(sawSlope) << "the steep slope's normal is reported";
        }
    }
}

TEST_F(CharacterControllerTest, StandingOnASteepSlopeIsGroundedWithTheSlopeNormal) {
    Quaternion tilt = AngleAxis(60.f, Vec3::forward);
    Vector3 up = tilt * Vec3::up;
    MakeBox("ramp", Vector3(0, 2, 0) - up * 0.5f, {20, 1, 20}, 0, false, tilt);
    auto* cc = MakeMover({0, 4, 0});
    auto* rec = cc->gameObject()->AddComponent<Recorder>();
    // The ramp's surface is at y = 2 below the pivot, so a drop from 4 to 1 must meet it.
    cc->Move({0, -3, 0});
    EXPECT_TRUE(cc->isGrounded());
    // An assert, since back() on an empty vector is undefined.
    ASSERT_FALSE(rec->hitNormals.empty());
    EXPECT_LT(glm::length(rec->hitNormals.back() - up), 0.05f);
}

TEST_F(CharacterControllerTest, DisabledMoverDoesNotMoveOrCollideAndCanBePlaced) {
    auto* cc = MakeMover({0, 0.1f, 0});
    cc->Move({0, -0.2f, 0});
    cc->SetEnabled(false);
    Vector3 before = cc->transform()->position();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc->transform()->position(), before);
    // The ray passes x = 0 at height 1, above the floor, so an enabled mover would be the one
    // thing in its way.
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), 10.f, Physics::AllLayers, nullptr))
        << "a disabled mover is out of the world";

    cc->transform()->SetPosition({10, 0.1f, 10});
    rt.Step();
    cc->SetEnabled(true);
    cc->Move({0.5f, -0.2f, 0});
    EXPECT_NEAR(cc->transform()->position().x, 10.5f, 1e-3f);
    EXPECT_NEAR(cc->transform()->position().z, 10.f, 1e-3f);
    RaycastHit hit;
    // Finding the mover from x = 5 shows that enabling put it back into the world at its new
    // place.
    ASSERT_TRUE(Physics::Raycast(Ray({5, 1, 10}, {1, 0, 0}), 10.f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider.get(), cc);
}

TEST_F(CharacterControllerTest, TriggerEnterStayExitInOrderOnBothSides) {
    struct PassCase {
        const char* name;
        float x, thickness;
        // Also picks the expected events: below 1 counts as walking, where the mover spends
        // several steps inside the zone.
        float perStep;
    };
    // The dash lands on either side of the thin zone and is never inside it at a step.
    for (PassCase c : {PassCase{"walking", 3.f, 2.f, 0.1f}, PassCase{"dashing past a thin zone", 3.75f, 0.2f, 1.5f}}) {
        SCOPED_TRACE(c.name);
        TestRuntime fresh{0.02f};
        MakeFloor();
        auto* zone = MakeBox("zone", {c.x, 1, 0}, {c.thickness, 2, 4}, 0, true);
        auto* zoneRec = zone->gameObject()->AddComponent<Recorder>();
        auto* cc = MakeMover({0, 0.1f, 0});
        auto* moverRec = cc->gameObject()->AddComponent<Recorder>();
        cc->Move({0, -0.2f, 0});
        // Gives about 80 steps when walking and 6 dashes of 1.5, which stop at 3 and then 4.5, on
        // either side of the zone from 3.65 to 3.85.
        for (int i = 0; i < 8.f / c.perStep; ++i) {
            cc->Move({c.perStep, -0.05f, 0});
            fresh.Step();
        }
        // Extra steps without a move, so an exit still due can arrive before the lists are
        // compared.
        fresh.Step(3);
        std::vector<std::string> mover = Folded(moverRec->events);
        std::vector<std::string> zoneSide = Folded(zoneRec->events);
        if (c.perStep < 1.f) {
            EXPECT_EQ(mover, (std::vector<std::string>{"enter zone", "stay zone", "exit zone"}));
            EXPECT_EQ(zoneSide, (std::vector<std::string>{"enter mover", "stay mover", "exit mover"}));
        } else {
            // The sweep touches the zone in a single step, so there is an enter and an exit but no
            // stay.
            EXPECT_EQ(mover, (std::vector<std::string>{"enter zone", "exit zone"}));
            EXPECT_EQ(zoneSide, (std::vector<std::string>{"enter mover", "exit mover"}));
        }
    }
}

}  // namespace
