/*
 * Checks when coroutines and timed calls resume and what stops them, on a runtime stepped by hand
 * at 0.05 s a frame. The small routines below write to their host's log, which stamps each entry
 * with the frame number, so one comparison covers both order and timing. A routine runs at once up
 * to its first wait when started, and later parts run inside Step. The routines hold a plain
 * pointer to the host, so they must not resume after it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

Routine Seconds(Host* h) {
    h->Note("begin");
    co_await WaitForSeconds{0.1f};
    h->Note("after 0.1s");
}
Routine Frames(Host* h) {
    co_await NextFrame{};
    h->Note("next");
    co_await NextFrame{};
    h->Note("next");
}
Routine EndOfFrame(Host* h) {
    co_await WaitForEndOfFrame{};
    h->Note("end");
}
Routine Fixed(Host* h) {
    co_await WaitForFixedUpdate{};
    h->Note(Time::inFixedTimeStep() ? "fixed" : "not fixed");
}
// The flag is read through the pointer at each asking, so the test can change it between steps.
Routine Until(Host* h, bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    h->Note("until");
}
Routine Inner(Host* h) {
    h->Note("inner start");
    co_await NextFrame{};
    h->Note("inner end");
}
Routine Outer(Host* h) {
    h->Note("outer start");
    co_await Inner(h);
    h->Note("outer end");
}
// It never ends by itself, so the log grows by one entry per frame for each running copy, and its
// size tells when one was stopped.
Routine Forever(Host* h) {
    for (;;) {
        co_await NextFrame{};
        h->Note("tick");
    }
}

class RoutineTest : public ::testing::Test {
protected:
    TestRuntime rt{0.05f};  // 2.5 fixed steps per frame on average
    // Initialised after rt, since the object needs a running runtime to be created in.
    Host* host = engine::AddComponent<Host>(engine::CreateObject("host"));
};

TEST_F(RoutineTest, WaitKinds) {
    rt.Step();  // frame 1
    host->StartCoroutine(Seconds(host));
    host->StartCoroutine(Frames(host));
    host->StartCoroutine(EndOfFrame(host));
    rt.Step(3);  // frames 2..4
    // Started at frame 1, the 0.1 s wait takes two frames of 0.05 s and ends in frame 3. Within a
    // frame, routines resume in the order they were started, and the end-of-frame wait comes after
    // them. Frame 4 adds nothing.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "next@2", "end@2", "after 0.1s@3", "next@3"}));
}

TEST_F(RoutineTest, FixedUpdateResumesInsideTheStep) {
    host->StartCoroutine(Fixed(host));
    rt.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"fixed@1"}));
}

TEST_F(RoutineTest, WaitUntilAndNesting) {
    bool flag = false;
    host->StartCoroutine(Until(host, &flag));
    host->StartCoroutine(Outer(host));
    rt.Step(2);
    flag = true;
    rt.Step();
    // Awaiting Inner starts it in the same frame, and Outer goes on in the frame where Inner ends.
    // The flag is still false in frames 1 and 2, so the wait ends in frame 3.
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@1", "outer end@1", "until@3"}));
}

TEST_F(RoutineTest, StoppingByHandleAllAndDeactivation) {
    Coroutine c = host->StartCoroutine(Forever(host));
    rt.Step(2);
    host->StopCoroutine(c);
    rt.Step(2);
    EXPECT_EQ(host->log.size(), 2u);
    host->StartCoroutine(Forever(host));
    host->StartCoroutine(Forever(host));
    rt.Step();
    host->StopAllCoroutines();
    rt.Step();
    // Two ticks from the first routine, plus one from each of the two started together.
    EXPECT_EQ(host->log.size(), 4u);
    host->StartCoroutine(Forever(host));
    rt.Step();
    engine::SetActive(host->gameObject(), false);
    engine::SetActive(host->gameObject(), true);
    rt.Step(3);
    EXPECT_EQ(host->log.size(), 5u) << "deactivation stops the object's routines for good";
    // Disabling the component alone does not stop them.
    host->StartCoroutine(Forever(host));
    host->SetEnabled(false);
    rt.Step(2);
    EXPECT_EQ(host->log.size(), 7u);
}

TEST_F(RoutineTest, DestroyedOwnerStopsRoutines) {
    host->StartCoroutine(Forever(host));
    std::vector<std::string>* log = &host->log;
    (void)log;
    Destroy(host->gameObject());
    rt.Step(3);  // would touch freed memory if the routine went on
    // The host and its log are gone by now, so the check asks the runtime instead.
    EXPECT_EQ(rt.runtime().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    engine::SetActive(host->gameObject(), false);
    EXPECT_FALSE(host->StartCoroutine(Forever(host)));
}

TEST_F(RoutineTest, InvokesByNameAndCancellation) {
    int a = 0, b = 0, repeats = 0;
    host->Invoke("A", 0.1f, [&] { ++a; });
    host->Invoke("B", 0.1f, [&] { ++b; });
    host->InvokeRepeating("R", 0.f, 0.1f, [&] { ++repeats; });
    EXPECT_TRUE(host->IsInvoking("A"));
    host->CancelInvoke("B");
    EXPECT_FALSE(host->IsInvoking("B"));
    rt.Step(1);
    EXPECT_EQ(a, 0);
    rt.Step(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(host->IsInvoking("A"));
    rt.StepSeconds(0.4f);
    // After 0.5 s in all, calls are due at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s. Asking for 5 of the 6
    // lets the last one fall just past the end.
    EXPECT_GE(repeats, 5);
    // Without a name it cancels whatever is still pending, here the repeating call.
    host->CancelInvoke();
    int before = repeats;
    rt.StepSeconds(0.5f);
    EXPECT_EQ(repeats, before);
}

}  // namespace
