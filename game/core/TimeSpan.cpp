/*
 * Turns seconds into whole milliseconds and prints them as clock text from a pattern. The part
 * getters work on the magnitude, so -1500 ms gives 1 second and 500 milliseconds, and ToString
 * calls them while walking the pattern once from left to right. Whole days are dropped: 25 hours
 * reads as 1.
 */
#include "game/core/TimeSpan.h"

#include <algorithm>
#include <cmath>

namespace game {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // llround has no usable result for NaN or infinity, so those become a zero span.
    if (!std::isfinite(seconds)) return TimeSpan{0};
    return TimeSpan{static_cast<int64_t>(std::llround(seconds * 1000.0))};
}

namespace {
int64_t Magnitude(int64_t ms) { return ms < 0 ? -ms : ms; }
std::string Padded(int64_t value, int digits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}
}  // namespace

int TimeSpan::Hours() const { return static_cast<int>(Magnitude(totalMilliseconds) / 3'600'000 % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(Magnitude(totalMilliseconds) / 60'000 % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(Magnitude(totalMilliseconds) / 1000 % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(Magnitude(totalMilliseconds) % 1000); }

std::string TimeSpan::ToString(const std::string& pattern) const {
    std::string out;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            // A backslash at the very end adds nothing, and the step of two ends the loop.
            i += 2;
        } else if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, i + 1);
            if (close == std::string::npos) close = pattern.size();
            out.append(pattern, i + 1, close - i - 1);
            i = close + 1;
        } else if (c == 'h' || c == 'm' || c == 's') {
            size_t n = run(c);
            int value = c == 'h' ? Hours() : c == 'm' ? Minutes() : Seconds();
            out += Padded(value, n >= 2 ? 2 : 1);
            i += n;
        } else if (c == 'f') {
            // At most three digits exist, yet the whole run is skipped below, so "ffff" prints
            // like "fff".
            size_t n = std::min<size_t>(run(c), 3);
            int value = Milliseconds();
            // Digits are cut, not rounded: 57 ms under "ff" gives 57 / 10 = 5, padded to "05".
            for (size_t k = n; k < 3; ++k) value /= 10;
            out += Padded(value, static_cast<int>(n));
            i += run(c);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace game
