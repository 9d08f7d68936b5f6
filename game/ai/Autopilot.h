#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class ScriptedInputBackend;
}  // namespace engine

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
//
// How well it plays is its skill: how long it takes to react to an enemy
// that comes into sight, how far its aim wanders, whether it falls back
// behind cover when hurt and whether it fetches ammunition when it runs low.
// Its own choices draw from its own generator (seeded from the match seed),
// so a match replayed from its recorded input draws the game's random
// numbers exactly as the recorded one did.
class Autopilot {
public:
    enum class Skill { Newcomer, Average, Expert };

    struct SkillProfile {
        float reactionSeconds;   // an enemy must stay in sight this long before it fires
        float aimError;          // world units: radius of the wander of its aim point
        float aimWanderSeconds;  // how often the aim point wanders somewhere else
        float sightRange;        // farthest enemy it notices
        float coverHealth;       // share of health below which it falls back behind cover (0: never)
        bool fetchesAmmo;        // heads for ammunition when its rounds run low
    };
    static SkillProfile ProfileOf(Skill skill);
    static std::optional<Skill> ParseSkill(const std::string& name);
    static const char* SkillName(Skill skill);

    explicit Autopilot(Skill skill = Skill::Average);

    // Installs a scripted input backend driven by a new autopilot as the
    // game's input and returns the autopilot (the backend keeps it alive).
    static std::shared_ptr<Autopilot> Install(Skill skill = Skill::Average);
    // The backend alone, for a caller that installs it itself (recording).
    static std::shared_ptr<engine::ScriptedInputBackend> MakeBackend(std::shared_ptr<Autopilot> pilot);

    float arenaHalfExtent = 24.f;  // waypoints are picked in this square around the origin
    float dashInterval = 5.f;      // seconds between dashes on long runs
    SkillProfile profile;

    // One frame of decisions, written into the backend before the game reads it.
    void Drive(engine::ScriptedInputBackend& input);

    // What it is doing (tests, logs).
    PlayerController* target() const { return m_target.get(); }
    const engine::Vector3& waypoint() const { return m_waypoint; }
    uint64_t framesFiring() const { return m_framesFiring; }
    bool takingCover() const { return m_coverTimer > 0.f; }
    bool fetchingAmmo() const { return m_fetchingAmmo; }

private:
    MovementCharacterController* player();
    PlayerController* NearestVisibleEnemy(const engine::Vector3& from, PlayerController* self) const;
    void PickWaypoint(const engine::Vector3& from);
    bool PickCover(const engine::Vector3& from, const PlayerController& enemy);
    bool HeadForAmmo(const engine::Vector3& from, PlayerController& self);
    void Release(engine::ScriptedInputBackend& input);
    float RandomRange(float min, float max);

    // The steps of one frame, in the order Drive takes them.
    void CheckAmmo(const engine::Vector3& position, PlayerController* self, float dt);
    // Presses the movement keys toward the waypoint; returns the distance left to it.
    float WalkTowardWaypoint(engine::ScriptedInputBackend& input, const engine::Camera& camera,
                             const engine::Vector3& position);
    void HopWhenStuck(engine::ScriptedInputBackend& input, const engine::Vector3& position, float dt);
    void DashOnLongRuns(engine::ScriptedInputBackend& input, float distanceToWaypoint, float dt);
    PlayerController* TrackEnemy(const engine::Vector3& position, PlayerController* self, float dt);
    void WanderAim(float dt);
    void FallBackWhenHurt(MovementCharacterController& character, const engine::Vector3& position,
                          PlayerController* enemy, float dt);
    // Aims at the enemy once it has had the time to react and holds both buttons; true while it fires.
    bool AimAndFire(engine::ScriptedInputBackend& input, const engine::Camera& camera, PlayerController* enemy);

    std::mt19937 m_rng;
    bool m_seeded = false;
    engine::Ref<MovementCharacterController> m_player;
    engine::Ref<PlayerController> m_target;
    engine::Vector3 m_waypoint{0};
    bool m_haveWaypoint = false;
    engine::Vector3 m_lastCheckPosition{0};
    float m_stuckTimer = 0.f;
    float m_dashTimer = 0.f;
    float m_inSightFor = 0.f;  // seconds the current enemy has been in sight
    engine::Vector3 m_aimOffset{0};
    float m_aimWanderTimer = 0.f;
    float m_coverTimer = 0.f;  // seconds left of falling back to the cover waypoint
    float m_ammoCheckTimer = 0.f;
    bool m_fetchingAmmo = false;
    uint64_t m_framesFiring = 0;
};

}  // namespace TopDownShooter
