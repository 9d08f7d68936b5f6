#include "support/TestRuntime.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine::testing {

// Scenes go first: their objects' OnDisable and OnDestroy may still send on
// the bus or write settings, and must find them as the test left them.
static void ResetProcess() {
    Runtime::Reset();
    ProcessState::ResetAll();
}

TestRuntime::TestRuntime(float frameDelta) : m_frameDelta(frameDelta) {
    Log::SetConsoleLevel(engine::LogLevel::Off);
    ResetProcess();
    Random::InitState(1234);
}

TestRuntime::~TestRuntime() { ResetProcess(); }

void TestRuntime::Restart() {
    const std::filesystem::path folder = PlayerPrefs::folder();
    ResetProcess();
    Random::InitState(1234);
    if (!folder.empty()) PlayerPrefs::Open(folder);
}

void TestRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Get().Frame(m_frameDelta);
}

void TestRuntime::StepSeconds(float seconds) {
    float target = Time::time() + seconds;
    while (Time::time() + 1e-6f < target) Step();
}

}  // namespace engine::testing
