#pragma once
#include <chrono>

namespace engine {

// Real frame times for the windowed loop and the wait that holds it to the
// target frame rate. (Game logic reads engine Time, never this clock.)
class WindowFrameClock {
public:
    WindowFrameClock();
    // Seconds since the previous Tick (0 on the first).
    float Tick();
    // Sleeps until 1/targetFps has passed since the last Tick; no wait for targetFps <= 0.
    void WaitForNextFrame(int targetFps) const;

private:
    std::chrono::steady_clock::time_point m_last;
    bool m_first = true;
};

}  // namespace engine
