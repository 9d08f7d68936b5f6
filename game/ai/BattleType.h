#pragma once
#include <cstdint>

namespace game {

// The kind of fight a bot is in; its idle and action times are drawn per kind.
// Obstacle: the target is not the player; Player: the target sits on the player layer.
enum class BattleType : int32_t { None = 0, Obstacle = 1, Player = 2 };

}  // namespace game
