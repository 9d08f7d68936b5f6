#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace game {

// True for an empty name or one made only of white space.
inline bool IsNullOrWhiteSpace(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace game
