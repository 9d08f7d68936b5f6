#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

// A fresh process for one test: every scene and all loop state start anew, and
// so do the states beside the runtime (the bus, the UI messenger, stored
// settings in memory only, named assets, the shipped database, the random
// generator), on construction and again on destruction, so no test sees what
// another left. Frames are stepped at a fixed delta time; log lines are captured.
class TestRuntime {
public:
    explicit TestRuntime(float frameDelta = 1.f / 60.f);
    ~TestRuntime();

    // The player quits and starts the game again: everything above is reset and
    // the stored settings are read again from their folder (settings kept in
    // memory only are gone, as they would be).
    void Restart();

    void Step(int frames = 1);
    // Steps frames until `seconds` of game time have passed.
    void StepSeconds(float seconds);
    // Steps until the predicate holds; false when maxFrames ran out first.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    Runtime& runtime() { return Runtime::Get(); }
    LogCapture& log() { return m_log; }
    float frameDelta() const { return m_frameDelta; }

private:
    float m_frameDelta;
    LogCapture m_log;
};

}  // namespace engine::testing

// Short name for test files.
using TestRuntime = engine::testing::TestRuntime;
