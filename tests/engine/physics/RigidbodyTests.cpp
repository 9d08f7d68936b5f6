/*
 * Drives rigid bodies through short simulated scenes and compares the results with hand-worked
 * physics. Each test declares a TestRuntime with a 0.02 s step before it creates any object, then
 * advances time through Step or StepSeconds. Recorder components collect the callbacks, and the
 * tests read those lists once the stepping is done. Where a formula is checked, gravity is off, so
 * that the push or the drag shows alone in the velocity.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {

// The returned body is the handle to the whole object: tests reach the transform and the game
// object through it. The object's name "ball" matters, because the recorded events are compared
// with texts such as "collision ball".
Rigidbody* MakeBall(const Vector3& at, float mass = 1.f, float radius = 0.5f) {
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

TEST(RigidbodyTest, FallingSphereLandsAndBothSidesHearTheCollision) {
    TestRuntime rt{0.02f};
    auto* floor = MakeFloor();
    auto* floorRec = floor->gameObject()->AddComponent<Recorder>();
    auto* ball = MakeBall({0, 5, 0});
    auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    // Ten steps are 0.2 s, which gives about -1.96 m/s, so the bound of -1.5 leaves room for how
    // the engine integrates.
    rt.Step(10);
    EXPECT_LT(ball->velocity().y, -1.5f) << "falls under gravity";
    EXPECT_LT(ball->transform()->position().y, 5.f) << "the transform follows the body";
    // The sphere's lower side has 4.5 m to fall, which takes just under a second. The rest of the
    // 3 s lets it settle with its centre one radius, 0.5, above the floor.
    rt.StepSeconds(3.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball->velocity().y, 0.f, 0.05f);

    EXPECT_EQ(ballRec->events, std::vector<std::string>{"collision floor"}) << "enter once, not every step";
    EXPECT_EQ(floorRec->events, std::vector<std::string>{"collision ball"});
    ASSERT_GT(ballRec->collisions[0].contactCount(), 0);
    const ContactPoint& cp = ballRec->collisions[0].GetContact(0);
    EXPECT_GT(cp.normal.y, 0.99f) << "the normal points from the floor to the ball";
    EXPECT_NEAR(cp.point.y, 0.f, 0.1f) << "the first contact may be a little inside the floor";
    // A free fall of 4.5 m ends at about 9.4 m/s. The sign is the point here: seen from the
    // falling ball the floor moves up.
    EXPECT_GT(ballRec->collisions[0].relativeVelocity.y, 5.f) << "the floor comes up at the ball";
    EXPECT_LT(floorRec->collisions[0].GetContact(0).normal.y, -0.99f);
    EXPECT_EQ(floorRec->collisions[0].rigidbody.get(), ball);
}

struct ForceCase {
    // Read as the case's name in the test list ("Impulse on 2 kg").
    friend void PrintTo(const ForceCase& c, std::ostream* out) {
        // Indexed by the enumerator's value, so the order of these names has to follow ForceMode.
        static const char* names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
        *out << names[static_cast<int>(c.mode)] << " on " << c.mass << " kg";
    }
    ForceMode mode;
    float mass;
    // Force gives 10 / mass * 0.02, so 0.1 for 2 kg; Impulse gives 10 / mass, so 5. Acceleration
    // (10 * 0.02 = 0.2) and VelocityChange (10) leave the mass out, which is why they are tried
    // with 2 kg.
    float expectedSpeed;  // after one 0.02 s step of a push of 10
};

class RigidbodyForceTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForceTest, SpeedAfterOneStep) {
    TestRuntime rt{0.02f};
    const ForceCase c = GetParam();
    auto* rb = MakeBall({0, 10, 0}, c.mass);
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    rt.Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
    // The whole step is travelled at the new speed, because velocity is updated before position. A
    // speed of 0.2 moves the body 0.004; averaging the old and new speeds would give 0.002 and
    // fail.
    EXPECT_NEAR(rb->transform()->position().x, c.expectedSpeed * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 1, 0.2f}, ForceCase{ForceMode::Force, 2, 0.1f},
                                           ForceCase{ForceMode::Impulse, 1, 10.f},
                                           ForceCase{ForceMode::Impulse, 2, 5.f},
                                           ForceCase{ForceMode::Acceleration, 2, 0.2f},
                                           ForceCase{ForceMode::VelocityChange, 2, 10.f}));

TEST(RigidbodyTest, DragDividesSpeedEachStepAndTorqueImpulseSpins) {
    TestRuntime rt{0.02f};
    auto* rb = MakeBall({0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetDrag(2.f);
    rb->SetAngularDrag(0.f);
    rb->SetVelocity({10, 0, 0});
    rt.Step();
    // The drag divides: 10 / 1.04 is 9.615. Multiplying by 1 - 0.04 would give 9.6, which is
    // outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10.f / (1.f + 2.f * 0.02f), 1e-3f);
    // A solid sphere of mass 1 and radius 0.5 has inertia 0.1: an impulse of 1 spins it at 10 rad/s.
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    // Read without a step in between, so the impulse has to change the spin at once.
    EXPECT_NEAR(rb->angularVelocity().y, 10.f, 1e-3f);
}

TEST(RigidbodyTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
    TestRuntime rt{0.02f};
    auto* rb = MakeBall({0, 10, 0});
    rb->SetIsKinematic(true);
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    rt.Step(5);
    EXPECT_EQ(rb->transform()->position(), Vector3(0, 10, 0)) << "no gravity, no forces";
    rb->transform()->SetPosition({3, 10, 0});
    RaycastHit hit;
    // No step runs between the move and this ray, so the query itself has to see the new place.
    // The ray comes down from y = 20 and meets the top of the sphere at 10 + 0.5.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 20, 0}, {0, -1, 0}), 20.f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST(RigidbodyTest, RigidBodyThroughATriggerEntersAndExits) {
    TestRuntime rt{0.02f};
    MakeFloor();
    auto* zone = MakeBox("zone", {0, 3, 0}, {4, 1, 4}, 0, true);
    auto* zoneRec = zone->gameObject()->AddComponent<Recorder>();
    auto* ball = MakeBall({0, 6, 0}, 1.f, 0.25f);
    auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
    rt.StepSeconds(2.f);
    // The ball is in the zone while its centre falls from 3.75 to 2.25, about ten steps, so the
    // single "stay" stands for a run of them.
    EXPECT_EQ(Folded(zoneRec->events), (std::vector<std::string>{"enter ball", "stay ball", "exit ball"}));
    EXPECT_EQ(Folded(ballRec->events),
              (std::vector<std::string>{"enter zone", "stay zone", "exit zone", "collision floor"}));
}

TEST(RigidbodyTest, DestroyedBodyLeavesTheWorld) {
    TestRuntime rt{0.02f};
    MakeFloor();
    auto* rb = MakeBall({0, 3, 0});
    rt.Step();
    // Copied now, because the transform must not be read once its object is destroyed.
    Vector3 at = rb->transform()->position();
    ASSERT_EQ(Physics::OverlapSphere(at, 0.1f).size(), 1u);
    Destroy(rb->gameObject());
    rt.Step();
    EXPECT_TRUE(Physics::OverlapSphere(at, 0.1f).empty());
    // Nothing is expected of these steps beyond running through: the world has to go on without
    // the body.
    rt.Step(5);
}

}  // namespace
