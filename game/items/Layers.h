#pragma once

namespace game {

// Layer numbers the game's code relies on.
class Layers {
public:
    Layers() = delete;
    static constexpr int Player = 8;
};

}  // namespace game
