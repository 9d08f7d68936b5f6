#pragma once
#include <string>
#include <string_view>

namespace engine {

// Numbers as text, the same on every platform. The forms are those of
// std::to_chars and std::from_chars; the web build's C++ library has no
// floating-point forms of those, so there the portable versions below do
// the work.

// The shortest text that reads back as the same value, fixed or scientific
// whichever is shorter (fixed on a tie): "9", "9.5", "0.1", "1e+20", "-0", "inf".
std::string ShortestText(float value);
std::string ShortestText(double value);
// A whole number in fixed notation without decimals ("-12", "100000000000000000000").
std::string WholeText(double whole);
// Reads a number that fills the whole text (an optional '-', digits with an
// optional point and exponent, or inf/infinity/nan); false for anything else,
// or a finite text too large for the type.
bool ParseNumber(std::string_view text, float& value);
bool ParseNumber(std::string_view text, double& value);

namespace portable {
// The portable versions, kept apart so the tests compare them with the C++
// library where it has the real ones.
std::string ShortestText(float value);
std::string ShortestText(double value);
std::string WholeText(double whole);
bool ParseNumber(std::string_view text, float& value);
bool ParseNumber(std::string_view text, double& value);
}  // namespace portable

}  // namespace engine
