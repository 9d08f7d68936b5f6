#pragma once

namespace game {

// The scene's physics layers: every layer number the game and its content use.
// The collision matrix, the ray masks and the flame's hurt test read these names.
class Layers {
public:
    Layers() = delete;
    static constexpr int IgnoreRaycast = 2;       // camera zones: aim and line of sight look through them
    static constexpr int Player = 8;              // the player's character
    static constexpr int Ground = 9;              // floors the mouse-aim ray lands on
    static constexpr int Projectiles = 12;        // shots and the flame
    static constexpr int Bots = 13;               // characters other than the player
    static constexpr int DamageableScenery = 14;  // props that flames hurt
    static constexpr int Hurtable = 16;           // anything else that flames hurt
    static constexpr int SpawnPoints = 20;        // spawn points live on their own layer

    // Layers whose objects a flame's particles hurt.
    static constexpr bool FlameHurts(int layer) {
        return layer == DamageableScenery || layer == Player || layer == Bots || layer == Hurtable;
    }
};

}  // namespace game
