#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {

// Writes down each trigger callback with the step it arrived in.
class StepLog : public Component {
public:
    const int* step = nullptr;
    std::vector<std::pair<int, std::string>> events;
    void OnTriggerEnter(Collider& other) override { events.emplace_back(*step, "enter " + other.name()); }
    void OnTriggerStay(Collider& other) override { events.emplace_back(*step, "stay " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.emplace_back(*step, "exit " + other.name()); }
    std::vector<std::string> At(int s) const {
        std::vector<std::string> out;
        for (auto& [when, what] : events)
            if (when == s) out.push_back(what);
        return out;
    }
};

struct CrossingCase {
    const char* name;
    bool secondZoneMadeFirst;  // the zone entered has the lower id, so its pair sorts first
    friend std::ostream& operator<<(std::ostream& out, const CrossingCase& c) { return out << c.name; }
};

class ZoneCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

// A mover put straight from one zone into the next hears the exit before the
// enter, whichever pair sorts first; both zones hear their side of it.
TEST_P(ZoneCrossingTest, LeavingComesBeforeEntering) {
    TestRuntime rt{0.02f};
    int step = 0;
    MakeFloor();
    BoxCollider* first = nullptr;
    BoxCollider* second = nullptr;
    if (GetParam().secondZoneMadeFirst) second = MakeBox("B", {10, 1, 0}, {2, 2, 2}, 0, true);
    first = MakeBox("A", {0, 1, 0}, {2, 2, 2}, 0, true);
    if (!second) second = MakeBox("B", {10, 1, 0}, {2, 2, 2}, 0, true);
    auto* cc = MakeMover({0, 0.1f, 0});
    auto* moverLog = cc->gameObject()->AddComponent<StepLog>();
    auto* firstLog = first->gameObject()->AddComponent<StepLog>();
    auto* secondLog = second->gameObject()->AddComponent<StepLog>();
    for (StepLog* log : {moverLog, firstLog, secondLog}) log->step = &step;

    rt.Step();
    EXPECT_EQ(moverLog->At(0), std::vector<std::string>{"enter A"});
    step = 1;
    cc->transform()->SetPosition({10, 0.1f, 0});
    rt.Step();
    EXPECT_EQ(moverLog->At(1), (std::vector<std::string>{"exit A", "enter B"}));
    EXPECT_EQ(firstLog->At(1), std::vector<std::string>{"exit mover"});
    EXPECT_EQ(secondLog->At(1), std::vector<std::string>{"enter mover"});
    step = 2;
    rt.Step();
    EXPECT_EQ(moverLog->At(2), std::vector<std::string>{"stay B"});
    EXPECT_TRUE(firstLog->At(2).empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, ZoneCrossingTest,
                         ::testing::Values(CrossingCase{"entered zone sorts last", false},
                                           CrossingCase{"entered zone sorts first", true}),
                         [](const auto& info) { return info.param.secondZoneMadeFirst ? "SortsFirst" : "SortsLast"; });

// A walking mover is inside the zone by its overlap and by its sweeps at once:
// each step still tells each side once.
TEST(ContactDeliveryTest, OnePairIsToldOncePerStepHoweverItIsFound) {
    TestRuntime rt{0.02f};
    int step = 0;
    MakeFloor();
    auto* zone = MakeBox("zone", {3, 1, 0}, {2, 2, 4}, 0, true);
    auto* cc = MakeMover({0, 0.1f, 0});
    auto* moverLog = cc->gameObject()->AddComponent<StepLog>();
    auto* zoneLog = zone->gameObject()->AddComponent<StepLog>();
    moverLog->step = zoneLog->step = &step;
    cc->Move({0, -0.2f, 0});
    for (step = 0; step < 80; ++step) {
        cc->Move({0.1f, -0.05f, 0});
        rt.Step();
    }
    for (StepLog* log : {moverLog, zoneLog}) {
        ASSERT_FALSE(log->events.empty());
        const std::string other = log == moverLog ? "zone" : "mover";
        int entered = -1, exited = -1;
        for (size_t i = 0; i < log->events.size(); ++i) {
            auto& [when, what] = log->events[i];
            if (i > 0) {
                EXPECT_GT(when, log->events[i - 1].first) << "two callbacks in step " << when;
            }
            if (what == "enter " + other) entered = when;
            if (what == "exit " + other) exited = when;
        }
        EXPECT_EQ(log->events.front().second, "enter " + other);
        EXPECT_EQ(log->events.back().second, "exit " + other);
        // Every step between the two is a stay: none is missed.
        EXPECT_EQ(static_cast<int>(log->events.size()), exited - entered + 1);
    }
}

// Something swept through in one move and hit by a body in the same step: the
// collision comes with its contact points, and the other side sees them flipped.
TEST(ContactDeliveryTest, ABodyHittingAMoverTellsBothWithFlippedNormals) {
    TestRuntime rt{0.02f};
    MakeFloor();
    auto* cc = MakeMover({0, 0.1f, 0});
    auto* moverRec = cc->gameObject()->AddComponent<Recorder>();
    GameObject* go = GameObject::Create("shot");
    go->transform()->SetPosition({-3, 1, 0});
    go->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({10, 0, 0});
    auto* shotRec = go->AddComponent<Recorder>();
    rt.Step(40);
    ASSERT_EQ(shotRec->events, std::vector<std::string>{"collision mover"});
    ASSERT_EQ(moverRec->events, std::vector<std::string>{"collision shot"});
    const Collision& atShot = shotRec->collisions[0];
    const Collision& atMover = moverRec->collisions[0];
    ASSERT_GT(atShot.contactCount(), 0);
    ASSERT_EQ(atShot.contactCount(), atMover.contactCount());
    EXPECT_LT(atShot.GetContact(0).normal.x, -0.9f) << "from the mover back towards the shot";
    EXPECT_EQ(atMover.GetContact(0).normal, -atShot.GetContact(0).normal);
    EXPECT_EQ(atShot.GetContact(0).thisCollider.get(), atMover.GetContact(0).otherCollider.get());
    EXPECT_EQ(atMover.rigidbody.get(), rb);
    EXPECT_GT(atMover.relativeVelocity.x, 5.f) << "the shot comes at the mover";
}

}  // namespace
