#include "support/TestRuntime.h"

namespace engine::testing {

TestRuntime::TestRuntime(float frameDelta) : m_frameDelta(frameDelta) {
    Log::SetConsoleLevel(engine::LogLevel::Off);
    Runtime::Reset();
    Random::InitState(1234);
}

TestRuntime::~TestRuntime() { Runtime::Reset(); }

void TestRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Get().Frame(m_frameDelta);
}

void TestRuntime::StepSeconds(float seconds) {
    float target = Time::time() + seconds;
    while (Time::time() + 1e-6f < target) Step();
}

}  // namespace engine::testing
