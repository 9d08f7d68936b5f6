#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The device's vibrator. On desktop it rumbles the connected game pads and
// does nothing without one; in a browser it is navigator.vibrate (phones)
// and the pads. It always records what it was asked, so tests and logs can
// see every request.
class Vibrator {
public:
    static void Vibrate(int64_t milliseconds);
    static bool hasVibrator();
    static const std::vector<int64_t>& requests();
    static void ClearRequests();
};

}  // namespace engine
