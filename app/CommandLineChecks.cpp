#include "app/CommandLineChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
std::string Shown(const std::string& text) {
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}
}  // namespace

std::string CommandLineChecks::WholeNumber(const std::string& text, long long low, long long high) {
    const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    char* end = nullptr;
    errno = 0;
    long long value = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return "must be " + range + "; " + Shown(text) + " is not a whole number";
    if (errno == ERANGE || value < low || value > high) return "must be " + range + ", not " + Shown(text);
    return {};
}

std::string CommandLineChecks::MatchSeconds(const std::string& text) {
    const std::string range = "a number of seconds above 0 and at most 86400 (a day)";
    char* end = nullptr;
    double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') return "must be " + range + "; " + Shown(text) + " is not a number";
    if (!std::isfinite(value)) return "must be " + range + "; " + Shown(text) + " is not a finite number";
    if (!(value > 0.0) || value > kMaxMatchSeconds) return "must be " + range + ", not " + Shown(text);
    return {};
}

std::string CommandLineChecks::WindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return "a window size is WIDTHxHEIGHT, such as 844x390";
    const std::string width = WholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    if (!width.empty()) return "the width: " + width;
    const std::string height = WholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!height.empty()) return "the height: " + height;
    return "";
}

std::pair<int, int> CommandLineChecks::ParseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

}  // namespace app
