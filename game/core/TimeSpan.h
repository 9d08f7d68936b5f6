#pragma once
#include <cstdint>
#include <string>

namespace game {

// A span of time in whole milliseconds, split the way clocks show it.
struct TimeSpan {
    int64_t totalMilliseconds = 0;

    static TimeSpan FromSeconds(double seconds);
    int Hours() const;         // 0..23
    int Minutes() const;       // 0..59
    int Seconds() const;       // 0..59
    int Milliseconds() const;  // 0..999
    // Custom pattern: "hh", "mm", "ss" two-digit hours, minutes, seconds;
    // "h", "m", "s" without padding; "f".."fff" tenths to thousandths;
    // a backslash makes the next character literal ("\:"); text between
    // quotes is literal; any other character stands for itself. A negative
    // span shows its size (no sign).
    std::string ToString(const std::string& pattern) const;
};

}  // namespace game
