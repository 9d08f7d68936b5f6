/*
 * Turns floats and doubles into text and back through two sets of functions: hand-written ones
 * built on fmt and strtod, and thin wrappers over std::to_chars and std::from_chars. The
 * preprocessor switch decides which set the public functions call, while the portable set is
 * compiled either way. Writing goes through Shortest or LibraryShortest, except for whole numbers,
 * which are printed with zero decimals. Reading goes through Parse or LibraryParse, which leave
 * the caller's value untouched when they return false.
 */
#include "engine/core/NumberText.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

// The C++ library has floating-point to_chars and from_chars where it
// defines __cpp_lib_to_chars (libstdc++ 11 and later; not libc++ 13).
#if defined(__cpp_lib_to_chars)
#define TOPDOWN_HAS_FLOAT_CHARCONV 1
#else
#define TOPDOWN_HAS_FLOAT_CHARCONV 0
#endif

namespace engine {

namespace {

// Lays out shortest round-trip digits (from fmt, which finds the same digits
// as to_chars) the way to_chars does.
template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // signbit, unlike value < 0, also catches negative zero. The digits below come from the
    // absolute value, so the sign is put back only at the end.
    const std::string sign = std::signbit(value) ? "-" : "";
    // Zero leaves early because the code below relies on there being a nonzero digit to stop at
    // when it strips zeros.
    if (value == 0) return sign + "0";
    // fmt finds the shortest digits; its layout varies with the magnitude, so
    // read its digits and exponent and lay them out again.
    const std::string text = fmt::format("{}", std::fabs(value));
    const size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const size_t point = mantissa.find('.');
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    // From here the exponent is the power of ten of the first digit: "1234.5" gives digits 12345
    // and 0 + 4 - 1 = 3. Each leading zero dropped below lowers it by one, so "0.00012" starts at
    // 0 and ends at -4 with digits 12.
    exponent += static_cast<int>(point == std::string::npos ? mantissa.size() : point) - 1;
    size_t leading = 0;
    while (leading + 1 < digits.size() && digits[leading] == '0') ++leading;
    digits.erase(0, leading);
    exponent -= static_cast<int>(leading);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string fixed;
    if (exponent >= 0) {
        // A whole number in fixed form shows its exact digits, as to_chars does
        // (the same length as the shortest digits padded with zeros).
        if (n <= exponent + 1) fixed = fmt::format("{:.0f}", std::fabs(value));
        else
            fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        // An exponent of -1 needs no zeros after the point (0.5), and -4 needs three (0.00012).
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    // The exponent has a sign and at least two digits, which counts in the length comparison:
    // 100000 becomes "1e+05", five characters against six.
    scientific += fmt::format("e{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
    // The sign would lengthen both forms equally, so it stays out of the comparison. 0.00012 and
    // 1.2e-04 are both seven characters, so the fixed form wins.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// from_chars' grammar, checked by hand so strtod's extras (leading blanks,
// '+', hexadecimal) are refused; strtod then does the rounding.
template <class T>
bool Parse(std::string_view text, T& value) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    // Infinity is accepted only when spelled out, so it must return before the overflow check at
    // the end, which refuses infinite results.
    if (EqualsNoCase(rest, "inf") || EqualsNoCase(rest, "infinity")) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (rest.size() >= 3 && EqualsNoCase(rest.substr(0, 3), "nan")) {
        std::string_view tail = rest.substr(3);
        const bool bare = tail.empty();
        // The size test keeps the range between the parentheses valid, so "nan(" is refused while
        // "nan()" passes. The payload is checked but does not affect the stored NaN.
        const bool payload = tail.size() >= 2 && tail.front() == '(' && tail.back() == ')' &&
                             std::all_of(tail.begin() + 1, tail.end() - 1, [](char c) {
                                 return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                             });
        if (!bare && !payload) return false;
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    size_t i = 0, mantissaDigits = 0;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i, ++mantissaDigits;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i, ++mantissaDigits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass but "." does
    // not.
    if (mantissaDigits == 0) return false;
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        size_t j = i + 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) ++j, ++expDigits;
        // An exponent mark must be followed by a digit, so "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
        i = j;
    }
    if (i != rest.size()) return false;
    // A string_view need not end in a null character, which strtof and strtod require, so they
    // read from a copy.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    T parsed;
    // Floats use strtof directly, since rounding to double first and then to float can give a
    // different last bit.
    if constexpr (std::is_same_v<T, float>) parsed = std::strtof(copy.c_str(), &end);
    else parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (std::isinf(parsed)) return false;  // a finite text too large for the type
    value = parsed;
    return true;
}

}  // namespace

namespace portable {
// The overloads keep the precision apart: 0.1f gives "0.1" here, but converted to double first it
// would need many more digits.
std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }
std::string WholeText(double whole) {
    if (!std::isfinite(whole)) return Shortest(whole);
    return fmt::format("{:.0f}", whole);
}
bool ParseNumber(std::string_view text, float& value) { return Parse(text, value); }
bool ParseNumber(std::string_view text, double& value) { return Parse(text, value); }
}  // namespace portable

#if TOPDOWN_HAS_FLOAT_CHARCONV
namespace {
template <class T>
std::string LibraryShortest(T value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
template <class T>
bool LibraryParse(std::string_view text, T& value) {
    T parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Stopping early counts as failure, so "1.5x" is refused although its start is a number.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}
}  // namespace
std::string ShortestText(float value) { return LibraryShortest(value); }
std::string ShortestText(double value) { return LibraryShortest(value); }
std::string WholeText(double whole) {
    // The largest double has 309 digits before the point, plus a possible sign.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), whole, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}
bool ParseNumber(std::string_view text, float& value) { return LibraryParse(text, value); }
bool ParseNumber(std::string_view text, double& value) { return LibraryParse(text, value); }
#else
// The portable:: qualifier is essential: without it, each of these functions would call itself.
std::string ShortestText(float value) { return portable::ShortestText(value); }
std::string ShortestText(double value) { return portable::ShortestText(value); }
std::string WholeText(double whole) { return portable::WholeText(whole); }
bool ParseNumber(std::string_view text, float& value) { return portable::ParseNumber(text, value); }
bool ParseNumber(std::string_view text, double& value) { return portable::ParseNumber(text, value); }
#endif

}  // namespace engine
