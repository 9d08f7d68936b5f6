#pragma once
#include <cstdint>

namespace game {

// The store tab an item is listed under.
enum class ItemClass : int32_t { Super = 0, Mega = 1, Legend = 2 };

}  // namespace game
