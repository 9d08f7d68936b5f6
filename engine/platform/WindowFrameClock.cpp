/*
 * Measures the time between frames and waits out the rest of a frame, both counted from the moment
 * of the last Tick.
 */
#include "engine/platform/WindowFrameClock.h"

#include <thread>

namespace engine {

WindowFrameClock::WindowFrameClock() : m_last(std::chrono::steady_clock::now()) {}

float WindowFrameClock::Tick() {
    auto now = std::chrono::steady_clock::now();
    float dt = m_first ? 0.f : std::chrono::duration<float>(now - m_last).count();
    m_first = false;
    m_last = now;
    return dt;
}

void WindowFrameClock::WaitForNextFrame(int targetFps) const {
    if (targetFps <= 0) return;
    using clock = std::chrono::steady_clock;
    const auto due =
        m_last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    // Sleep most of the way, then yield: sleeps overshoot by a millisecond or so.
    const auto margin = std::chrono::microseconds(1500);
    auto now = clock::now();
    // At 60 fps with 4 ms already used, about 12.7 ms remain, so this sleeps about 11.2 ms and the
    // loop below yields through the rest. A frame that is already late does neither.
    if (due - now > margin) std::this_thread::sleep_for(due - now - margin);
    while (clock::now() < due) std::this_thread::yield();
}

}  // namespace engine
