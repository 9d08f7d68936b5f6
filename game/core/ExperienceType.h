#pragma once
#include <cstdint>

namespace game {

// The kinds of experience. A health component names the kind that damaging it
// yields; Account collects every gain of the other kinds. Stored as a 32-bit integer.
enum class ExperienceType : int32_t { None = 0, Object = 1, Bot = 2, Account = 3 };

}  // namespace game
