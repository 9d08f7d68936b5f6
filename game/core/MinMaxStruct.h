#pragma once

namespace game {

// A bar-like value: lower bound, upper bound and current value (the player's hit points).
struct MinMaxStruct {
    float min = 0.f;
    float max = 0.f;
    float current = 0.f;
    bool operator==(const MinMaxStruct&) const = default;
};

}  // namespace game
