#pragma once
#include <charconv>
#include <string>

namespace game {

// A number's default text form: the shortest text that reads back as the same
// value ("9", "9.5", "0.1"), as shown in the store and on the sliders.
inline std::string ToText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
inline std::string ToText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
inline std::string ToText(int value) { return std::to_string(value); }

}  // namespace game
