/*
 * Gives game code static access to the clock values held in the Runtime's timeState; nothing is
 * stored here, so a read returns what was last written there. deltaTime and time switch to the
 * fixed-step values while inFixedStep is set, which lets the same game code run in both kinds of
 * update.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

static Runtime::TimeState& S() { return Runtime::Get().timeState; }

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(S().time - S().levelLoadTime); }
float Time::timeScale() { return S().timeScale; }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
uint64_t Time::frameCount() { return S().frameCount; }
int Time::targetFrameRate() { return S().targetFrameRate; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }

// A negative scale is stored as 0, so -2 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
void Time::SetFixedDeltaTime(float step) {
    if (step > 0) S().fixedDeltaTime = step;
}
void Time::SetMaximumDeltaTime(float maxDelta) {
    if (maxDelta > 0) S().maximumDeltaTime = maxDelta;
}
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

}  // namespace engine
