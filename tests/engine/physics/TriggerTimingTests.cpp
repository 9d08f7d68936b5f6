/*
 * Checks at which simulation step trigger callbacks arrive, for character movers and for rigid
 * bodies. Each case sets a subject and a trigger zone, may act on either before a step, and lists
 * the events expected over five steps. Both objects carry a TimingLog that stamps its entries from
 * one shared step counter, and both logs must equal the same list. The cases cover standing
 * inside, near misses, turned zones, and either side moving in or out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {

// Writes down each trigger callback as "step:kind".
class TimingLog : public Component {
public:
    // Points at the test's loop counter, which both logs share. It has to be set before the first
    // step, since the callbacks read through it without a check.
    const int* step = nullptr;
    std::vector<std::string> events;
    void OnTriggerEnter(Collider&) override { events.push_back(std::to_string(*step) + ":enter"); }
    void OnTriggerStay(Collider&) override { events.push_back(std::to_string(*step) + ":stay"); }
    void OnTriggerExit(Collider&) override { events.push_back(std::to_string(*step) + ":exit"); }
};

// The zone spans x 2..4, y 0.05..2.05 (clear of the floor), z -1..1 (turned about y when asked); the
// subject is a 2 m mover (radius 0.5, feet at its pivot) or a 0.5 m ball on a
// weightless body, centred 1 m up.
struct TimingCase {
    // Also becomes the test's name in the suite, so it has to be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    bool ball;                                                                 // the subject is a body, not a mover
    float startX, startZ;                                                      // where the subject starts
    float zoneYaw;                                                             // degrees
    // Left null when nothing moves during the run; the test then goes straight to the step.
    std::function<void(int step, GameObject& subject, GameObject& zone)> act;  // before each step
    // An empty list is a real expectation: no callback at all in five steps.
    std::vector<std::string> expected;                                         // on both sides
};

class TriggerTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TriggerTimingTest, EventsArriveAtTheStepsTheyHappen) {
    const TimingCase& c = GetParam();
    TestRuntime rt{0.02f};
    // Declared outside the loop because the logs keep its address.
    int step = 0;
    MakeFloor();
    BoxCollider* zone =
        MakeBox("zone", {3, 1.05f, 0}, {2, 2, 2}, 0, true, glm::angleAxis(Deg2Rad(c.zoneYaw), Vector3(0, 1, 0)));
    GameObject* subject = nullptr;
    if (c.ball) {
        subject = GameObject::Create("ball");
        subject->transform()->SetPosition({c.startX, 1, c.startZ});
        subject->AddComponent<SphereCollider>()->SetRadius(0.5f);
        // Without gravity the ball stays at y = 1 for the whole run, so its own fall cannot add or
        // end an overlap.
        subject->AddComponent<Rigidbody>()->SetUseGravity(false);
    } else {
        subject = MakeMover({c.startX, 0, c.startZ})->gameObject();
    }
    auto* subjectLog = subject->AddComponent<TimingLog>();
    auto* zoneLog = zone->gameObject()->AddComponent<TimingLog>();
    subjectLog->step = zoneLog->step = &step;
    for (step = 0; step < 5; ++step) {
        // Acting before the step is what makes the stamps exact: a move made for step 2 has to be
        // reported by the simulation of step 2, not by the next one.
        if (c.act) c.act(step, *subject, *zone->gameObject());
        rt.Step();
    }
    EXPECT_EQ(subjectLog->events, c.expected);
    EXPECT_EQ(zoneLog->events, c.expected);
}

// Does nothing on the other steps, so the object is placed once and then stands still.
void TeleportAt(int when, int step, GameObject& go, const Vector3& to) {
    if (step == when) go.transform()->SetPosition(to);
}

// One entry for each of the five steps. The first step reports the enter alone; stays begin with
// the step after it.
const std::vector<std::string> kInsideThroughout{"0:enter", "1:stay", "2:stay", "3:stay", "4:stay"};

// The turned zone's corner lies at 3 - 1.414 = 1.586. The ball at (1.3, -1.2) reaches into the
// bounds, but its centre is about 1.05 from the nearest face, over twice its radius. The ball at x
// = 1.12 reaches 1.62 and so overlaps the corner by about 3 cm.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTimingTest,
    ::testing::Values(TimingCase{"MoverStandingInside", false, 3.f, 0.f, 0.f, nullptr, kInsideThroughout},
                      TimingCase{"BallStandingInside", true, 3.f, 0.f, 0.f, nullptr, kInsideThroughout},
                      // Overlapping by 2 cm at a face, and 2 cm short of it.
                      TimingCase{"MoverJustOverlappingTheFace", false, 1.52f, 0.f, 0.f, nullptr, kInsideThroughout},
                      TimingCase{"MoverJustShortOfTheFace", false, 1.48f, 0.f, 0.f, nullptr, {}},
                      TimingCase{"BallJustOverlappingTheFace", true, 1.52f, 0.f, 0.f, nullptr, kInsideThroughout},
                      TimingCase{"BallJustShortOfTheFace", true, 1.48f, 0.f, 0.f, nullptr, {}},
                      // Turned 45 degrees the zone is a diamond with a corner at x = 1.59: near its bounds'
                      // corner the bounds overlap and the shapes do not; near its own corner they touch.
                      TimingCase{"BallInsideTheBoundsOfATurnedZoneOnly", true, 1.3f, -1.2f, 45.f, nullptr, {}},
                      TimingCase{"BallTouchingTheCornerOfATurnedZone", true, 1.12f, 0.f, 45.f, nullptr,
                                 kInsideThroughout},
                      TimingCase{"MoverTeleportedIn",
                                 false,
                                 0.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject& go, GameObject&) {
                                     // Steps 0 and 1 pass with the mover at x = 0, well short of
                                     // the zone, so the list starts at 2.
                                     TeleportAt(2, s, go, {3, 0, 0});
                                 },
                                 {"2:enter", "3:stay", "4:stay"}},
                      TimingCase{"MoverWalkingIn",
                                 false,
                                 0.5f,
                                 0.f,
                                 0.f,
                                 [](int, GameObject& go, GameObject&) {
                                     // The centre goes 0.8, 1.1, 1.4, 1.7, 2.0. With a radius of
                                     // 0.5 it first reaches past x = 2 at 1.7, which is step 3.
                                     go.GetComponent<CharacterController>()->Move({0.3f, 0, 0});
                                 },
                                 // Its centre passes x = 1.5 in the fourth move.
                                 {"3:enter", "4:stay"}},
                      TimingCase{"MoverWalkingOut",
                                 false,
                                 3.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject& go, GameObject&) {
                                     // Step 0 is left without a move so that the enter is seen
                                     // first. Then z goes 0.6, 1.2, 1.8: at 1.2 the near side is
                                     // at 0.7 and still inside, at 1.8 it is at 1.3 and out. The
                                     // move of step 4 adds no event.
                                     if (s >= 1) go.GetComponent<CharacterController>()->Move({0, 0, 0.6f});
                                 },
                                 // Its side leaves z = 1 in the third move (centre 1.2 to 1.8).
                                 {"0:enter", "1:stay", "2:stay", "3:exit"}},
                      TimingCase{"BodyTeleportedOut",
                                 true,
                                 3.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject& go, GameObject&) {
                                     // The exit takes the place of the stay in the step of the
                                     // jump; the two are not reported together.
                                     TeleportAt(2, s, go, {-5, 1, 0});
                                 },
                                 {"0:enter", "1:stay", "2:exit"}},
                      TimingCase{"MoverTeleportedOut",
                                 false,
                                 3.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject& go, GameObject&) {
                                     // The height is 0 here and 1 for the ball, because a mover's
                                     // pivot is at its feet.
                                     TeleportAt(2, s, go, {-5, 0, 0});
                                 },
                                 {"0:enter", "1:stay", "2:exit"}},
                      TimingCase{"ZoneMovedOntoAStillMover",
                                 false,
                                 -5.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject&, GameObject& zone) {
                                     // The mover does nothing in this case, so the overlap has to
                                     // be found from the zone's move alone. The zone then spans x
                                     // -6..-4 with the mover in its middle.
                                     TeleportAt(1, s, zone, {-5, 1.05f, 0});
                                 },
                                 {"1:enter", "2:stay", "3:stay", "4:stay"}},
                      TimingCase{"ZoneMovedOntoAStillBall",
                                 true,
                                 -5.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject&, GameObject& zone) {
                                     // The same for a body that has no gravity and gets no push: a
                                     // resting body must still notice a zone that arrives.
                                     TeleportAt(1, s, zone, {-5, 1.05f, 0});
                                 },
                                 {"1:enter", "2:stay", "3:stay", "4:stay"}},
                      TimingCase{"ZoneMovedOffAStillMover",
                                 false,
                                 3.f,
                                 0.f,
                                 0.f,
                                 [](int s, GameObject&, GameObject& zone) {
                                     // Moving the zone away has to end the overlap for both sides,
                                     // just as when the subject leaves.
                                     TeleportAt(3, s, zone, {20, 1.05f, 0});
                                 },
                                 {"0:enter", "1:stay", "2:stay", "3:exit"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
