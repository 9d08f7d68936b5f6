#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ScriptedInputBackend;
}

namespace TopDownShooter {

class MovementCharacterController;
class PlayerController;

// Plays the player's character without a person at the keyboard, through
// the same keys and mouse a person would use (a scripted input backend):
// it walks from one random point of the arena to the next, jumps when it is
// stuck, dashes now and then, and while an enemy is in sight it aims at the
// ground under the enemy (left button) and holds fire (right button);
// between fights it tops up a half-spent magazine with R, and when the weapon
// in hand is out of rounds it turns the wheel to one that has some.
class Autopilot {
public:
    // Installs a scripted input backend driven by a new autopilot as the
    // game's input and returns the autopilot (the backend keeps it alive).
    static std::shared_ptr<Autopilot> Install();

    float ArenaHalfExtent = 24.f;  // waypoints are picked in this square around the origin
    float SightRange = 30.f;       // farthest enemy it shoots at
    float DashInterval = 5.f;      // seconds between dashes on long runs

    // One frame of decisions, written into the backend before the game reads it.
    void Drive(engine::ScriptedInputBackend& input);

    // What it is doing (tests, logs).
    PlayerController* target() const { return m_target.get(); }
    const engine::Vector3& waypoint() const { return m_waypoint; }
    uint64_t framesFiring() const { return m_framesFiring; }

private:
    MovementCharacterController* player();
    PlayerController* NearestVisibleEnemy(const engine::Vector3& from, PlayerController* self) const;
    void PickWaypoint(const engine::Vector3& from);
    void Release(engine::ScriptedInputBackend& input);

    engine::Ref<MovementCharacterController> m_player;
    engine::Ref<PlayerController> m_target;
    engine::Vector3 m_waypoint{0};
    bool m_haveWaypoint = false;
    engine::Vector3 m_lastCheckPosition{0};
    float m_stuckTimer = 0.f;
    float m_dashTimer = 0.f;
    uint64_t m_framesFiring = 0;
};

}  // namespace TopDownShooter
