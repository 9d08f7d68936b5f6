#pragma once
#include <cstdint>

namespace engine {

// Engine time, advanced by the player loop. Read-only for game code except
// the scale, the fixed step and the frame rate target.
class Time {
public:
    static float deltaTime();  // scaled; the fixed step inside fixed updates
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();  // scaled seconds since start; fixed time inside fixed updates
    static float fixedTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float timeScale();
    static float maximumDeltaTime();
    static uint64_t frameCount();
    static int targetFrameRate();  // -1: as fast as the display allows
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float maxDelta);
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
