/*
 * Plays the character one frame at a time by reading the scene and writing keys, mouse position
 * and buttons into the scripted backend. Drive runs the steps in a fixed order: ammunition check,
 * walking, hop and dash, then enemy tracking, aim wander, cover, firing and weapon upkeep.
 * Wandering, fetching ammunition and taking cover all write the same waypoint, and the cover timer
 * keeps an ammunition check from replacing a cover spot. Random choices come from one private
 * generator, so the order of the draws is part of the result.
 */
#include "game/ai/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/Bullets.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/Layers.h"
#include "game/camera/CameraRigView.h"

namespace TopDownShooter {

using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float kArriveDistance = 1.5f;
constexpr float kStuckCheckSeconds = 1.f;
constexpr float kStuckDistance = 0.5f;
constexpr float kAxisPress = 0.3f;       // share of the wanted direction that presses a key
constexpr float kDashMinDistance = 8.f;  // only dash when the waypoint is this far
constexpr float kChestHeight = 1.2f;
constexpr float kCoverSeconds = 3.f;  // how long a fall-back lasts before it looks again
constexpr float kAmmoCheckSeconds = 1.f;
constexpr int kLowRoundsMagazines = 2;       // rounds left (magazine and pocket) below this many magazines are low
constexpr uint32_t kSeedSalt = 0x9E3779B9u;  // keeps its draws apart from the game's own generator

bool Alive(PlayerController& character) {
    HitPoint* hp = character.GetComponentInChildren<HitPoint>(true);
    return hp && !hp->IsDead();
}

// A carried weapon besides the one in hand with rounds in its magazine or its pocket.
bool AnotherWeaponHasRounds(ShooterController& shooter) {
    FireWeaponData* data = shooter.WeaponData.get();
    for (const auto& entry : shooter.WeaponsBullets) {
        if (entry.WeaponLoadIndex == shooter.CurrentDbWeaponIndex) continue;
        if (entry.WeaponCurrentBullets > 0) return true;
        const Weapon* w = data ? data->At(entry.WeaponLoadIndex) : nullptr;
        for (const TypeOfBullet& pocket : shooter.BulletType)
            if (w && pocket.BulletId == w->BulletId && pocket.BulletInPocket > 0) return true;
    }
    return false;
}
}  // namespace

Autopilot::SkillProfile Autopilot::ProfileOf(Skill skill) {
    switch (skill) {
        case Skill::Newcomer:
            // The values follow the field order of SkillProfile: fires after 0.6 seconds in sight,
            // aims up to 1.8 units off, shifts that error after 0.35 seconds, sees 26 units far,
            // and neither falls back (0) nor fetches ammunition.
            return {0.6f, 1.8f, 0.35f, 26.f, 0.f, false};
        case Skill::Average:
            return {0.5f, 1.7f, 0.45f, 26.f, 0.35f, true};
        case Skill::Expert:
            return {0.15f, 0.35f, 0.7f, 30.f, 0.5f, true};
    }
    return ProfileOf(Skill::Average);
}

std::optional<Autopilot::Skill> Autopilot::ParseSkill(const std::string& name) {
    // The match is exact, capitals included, and goes through SkillName so the two cannot drift
    // apart; a new skill has to join this list as well.
    for (Skill s : {Skill::Newcomer, Skill::Average, Skill::Expert})
        if (name == SkillName(s)) return s;
    return std::nullopt;
}

const char* Autopilot::SkillName(Skill skill) {
    switch (skill) {
        case Skill::Newcomer:
            return "newcomer";
        case Skill::Average:
            return "average";
        case Skill::Expert:
            return "expert";
    }
    return "average";
}

Autopilot::Autopilot(Skill skill) : profile(ProfileOf(skill)) {}

std::shared_ptr<engine::ScriptedInputBackend> Autopilot::MakeBackend(std::shared_ptr<Autopilot> pilot) {
    auto backend = std::make_shared<engine::ScriptedInputBackend>();
    backend->script = [pilot](engine::ScriptedInputBackend& input, uint64_t) { pilot->Drive(input); };
    return backend;
}

std::shared_ptr<Autopilot> Autopilot::Install(Skill skill) {
    auto pilot = std::make_shared<Autopilot>(skill);
    engine::Input::SetBackend(MakeBackend(pilot));
    return pilot;
}

float Autopilot::RandomRange(float min, float max) {
    // Seeded on first use: the match seed is set after the autopilot is made.
    if (!m_seeded) {
        m_rng.seed(engine::Random::seed() ^ kSeedSalt);
        m_seeded = true;
    }
    // Not std::uniform_real_distribution: the two C++ libraries compute it
    // differently (the desktop's keeps the generator's top outputs below 1,
    // the web build's rounds them up to 1), and the autopilot would then play
    // another match in the browser. The desktop's arithmetic, spelled out.
    float unit = static_cast<float>(m_rng()) * 0x1p-32f;
    // A float keeps 24 bits, so outputs from 4294967168 up round to exactly 1 and are set to the
    // largest float below it. An output of 2147483648 gives 0.5, which in the range -24 to 24
    // lands on 0.
    if (unit >= 1.f) unit = 0x1.fffffep-1f;
    return unit * (max - min) + min;
}

MovementCharacterController* Autopilot::player() {
    if (!m_player)
        m_player = engine::Ref<MovementCharacterController>(engine::FindObjectOfType<MovementCharacterController>());
    return m_player.get();
}

void Autopilot::Release(engine::ScriptedInputBackend& input) {
    input.ReleaseAllKeys();
    input.SetMouseButton(0, false);
    input.SetMouseButton(1, false);
    // TrackEnemy then takes the next enemy for a new one, so the reaction time starts over when
    // control comes back. The waypoint is kept.
    m_target.reset();
}

// Draws up to 8 points in the arena square and takes the first one more than 6 units away; if none
// is, the last draw stands. Walls are not checked here; a blocked walk is left to HopWhenStuck.
void Autopilot::PickWaypoint(const Vector3& from) {
    // Far enough to be worth the walk.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // One draw at a time: compilers evaluate a call's arguments in different
        // orders, and the same seed must walk the same way in every build.
        const float z = RandomRange(-arenaHalfExtent, arenaHalfExtent);
        const float x = RandomRange(-arenaHalfExtent, arenaHalfExtent);
        m_waypoint = Vector3(x, 0.f, z);
        if (engine::Distance(Vector3(from.x, 0.f, from.z), m_waypoint) > 6.f) break;
    }
    m_haveWaypoint = true;
    m_stuckTimer = 0.f;
    m_lastCheckPosition = from;
}

// Gathers the living characters within sight range, sorts them by distance and returns the first
// whose chest can be seen, or null.
PlayerController* Autopilot::NearestVisibleEnemy(const Vector3& from, PlayerController* self) const {
    const Vector3 eye = from + Vector3(0, kChestHeight, 0);
    const uint32_t obstacles = engine::Physics::DefaultRaycastLayers & ~(1u << game::Layers::Player);
    struct Candidate {
        PlayerController* character;
        Vector3 chest;
        float distance;
    };
    std::vector<Candidate> inRange;
    for (PlayerController* other : engine::FindObjectsOfType<PlayerController>()) {
        if (other == self || !Alive(*other)) continue;
        const Vector3 chest = other->transform()->position() + Vector3(0, kChestHeight, 0);
        const float distance = engine::Distance(eye, chest);
        if (distance <= profile.sightRange) inRange.push_back({other, chest, distance});
    }
    // Nearest first (the earlier found first among equals): the first one in plain
    // sight is the answer, and the farther ones need no ray.
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : inRange) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(engine::Ray(eye, c.chest - eye), c.distance, obstacles, &hit)) {
            engine::Collider* blocker = hit.collider.get();
            // Hitting a collider of the candidate itself still means it is in sight; any other
            // hit, or one whose collider is gone, hides it.
            if (!blocker || blocker->GetComponentInParent<PlayerController>() != c.character) continue;
        }
        return c.character;
    }
    return nullptr;
}

// Tries 12 directions on rings of 4, 7 and 10 units, nearest ring first, and takes the first
// hidden spot inside the arena. When none of the 36 fits it returns false and the waypoint stays
// as it was.
bool Autopilot::PickCover(const Vector3& from, const PlayerController& enemy) {
    // The nearest spot a few steps away that a wall hides from the enemy's eyes.
    const Vector3 enemyEye = enemy.transform()->position() + Vector3(0, kChestHeight, 0);
    const uint32_t walls = engine::Physics::DefaultRaycastLayers & ~(1u << game::Layers::Player);
    constexpr int kDirections = 12;
    const float start = RandomRange(0.f, 6.2831853f);
    for (float radius : {4.f, 7.f, 10.f})
        for (int i = 0; i < kDirections; ++i) {
            const float angle = start + 6.2831853f * static_cast<float>(i) / kDirections;
            const Vector3 spot(from.x + radius * std::cos(angle), 0.f, from.z + radius * std::sin(angle));
            if (std::abs(spot.x) > arenaHalfExtent || std::abs(spot.z) > arenaHalfExtent) continue;
            const Vector3 eye = spot + Vector3(0, kChestHeight, 0);
            engine::RaycastHit hit;
            // A spot is hidden when the ray from the enemy's eyes hits something on the way to it.
            // A character does not count as cover, since it can move away.
            const bool hidden = engine::Physics::Raycast(engine::Ray(enemyEye, eye - enemyEye),
                                                         engine::Distance(enemyEye, eye), walls, &hit) &&
                                hit.collider && !hit.collider->GetComponentInParent<PlayerController>();
            if (!hidden) continue;
            m_waypoint = spot;
            m_haveWaypoint = true;
            m_stuckTimer = 0.f;
            m_lastCheckPosition = from;
            return true;
        }
    return false;
}

// Sends the walk to the nearest box of the bullet type in hand when rounds are low. Returns false,
// with the waypoint untouched, when there is no valid weapon, enough rounds or no such box.
bool Autopilot::HeadForAmmo(const Vector3& from, PlayerController& self) {
    ShooterController* shooter = self.ShooterController.get();
    FireWeaponData* data = shooter ? shooter->WeaponData.get() : nullptr;
    const WeaponsBullets* inHand = shooter ? shooter->EntryInHand() : nullptr;
    if (!inHand || !data || inHand->WeaponLoadIndex < 0 ||
        inHand->WeaponLoadIndex >= static_cast<int>(data->Weapons.size()))
        return false;
    const Weapon& weapon = data->Weapons[static_cast<size_t>(inHand->WeaponLoadIndex)];
    int rounds = inHand->WeaponCurrentBullets;
    for (const TypeOfBullet& pocket : shooter->BulletType)
        if (pocket.BulletId == weapon.BulletId) rounds += pocket.BulletInPocket;
    // With a magazine of 30 the mark is 60: 59 rounds are low, 60 are not. The max gives a weapon
    // with a magazine size of 0 a mark of 2.
    if (rounds >= kLowRoundsMagazines * std::max(1, weapon.WeaponMagazine)) return false;
    Bullets* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Bullets* box : engine::FindObjectsOfType<Bullets>()) {
        if (box->BulletId != weapon.BulletId) continue;
        const float d = engine::Distance(from, box->transform()->position());
        if (d < nearestDistance) nearest = box, nearestDistance = d;
    }
    if (!nearest) return false;
    // The stuck timer is left running. CheckAmmo comes here about once a second, as often as the
    // stuck check falls due, and a reset each time could hold that check off for good.
    m_waypoint = nearest->transform()->position();
    m_waypoint.y = 0.f;
    m_haveWaypoint = true;
    return true;
}

void Autopilot::CheckAmmo(const Vector3& position, PlayerController* self, float dt) {
    // While the cover timer runs, the waypoint belongs to the cover spot and must not be replaced
    // by a box.
    if (!profile.fetchesAmmo || !self || m_coverTimer > 0.f) return;
    m_ammoCheckTimer -= dt;
    if (m_ammoCheckTimer > 0.f) return;
    m_ammoCheckTimer = kAmmoCheckSeconds;
    const bool wasFetching = m_fetchingAmmo;
    m_fetchingAmmo = HeadForAmmo(position, *self);
    // The waypoint still points at a box that is no longer wanted, so a fresh one is drawn.
    if (wasFetching && !m_fetchingAmmo) PickWaypoint(position);
}

float Autopilot::WalkTowardWaypoint(engine::ScriptedInputBackend& input, const engine::Camera& camera,
                                    const Vector3& position) {
    // The view-relative keys a person would press.
    Vector3 wanted = m_waypoint - position;
    wanted.y = 0.f;
    if (engine::Magnitude(wanted) < kArriveDistance) {
        PickWaypoint(position);
        wanted = m_waypoint - position;
        wanted.y = 0.f;
    }
    const float distance = engine::Magnitude(wanted);
    wanted = engine::Normalized(wanted);
    Vector3 forward = game::CameraRigView::Forward(camera);
    forward.y = 0.f;
    forward = engine::Normalized(forward);
    // A camera looking straight down has no horizontal forward, and without a substitute no
    // movement key would be pressed.
    if (forward == Vector3(0)) forward = engine::Vec3::forward;
    const Vector3 right(forward.z, 0.f, -forward.x);
    const float x = glm::dot(wanted, right), z = glm::dot(wanted, forward);
    // A waypoint 30 degrees right of forward gives x = 0.5 and z = 0.87, so W and D go down; at 10
    // degrees x is 0.17 and W is pressed alone. Writing all four keys also lets go of those no
    // longer wanted.
    input.SetKey(KeyCode::D, x > kAxisPress);
    input.SetKey(KeyCode::A, x < -kAxisPress);
    input.SetKey(KeyCode::W, z > kAxisPress);
    input.SetKey(KeyCode::S, z < -kAxisPress);
    return distance;
}

// Compares the position with the one a second earlier; less than 0.5 units of ground covered
// counts as stuck. The new waypoint then also replaces a cover spot or an ammunition box.
void Autopilot::HopWhenStuck(engine::ScriptedInputBackend& input, const Vector3& position, float dt) {
    m_stuckTimer += dt;
    if (m_stuckTimer < kStuckCheckSeconds) return;
    Vector3 moved = position - m_lastCheckPosition;
    moved.y = 0.f;
    if (engine::Magnitude(moved) < kStuckDistance) {
        input.TapKey(KeyCode::Space);
        PickWaypoint(position);
    }
    m_stuckTimer = 0.f;
    m_lastCheckPosition = position;
}

// The timer runs on past the interval while waypoints are near, so the dash comes as soon as a
// walk longer than 8 units begins.
void Autopilot::DashOnLongRuns(engine::ScriptedInputBackend& input, float distanceToWaypoint, float dt) {
    m_dashTimer += dt;
    if (m_dashTimer >= dashInterval && distanceToWaypoint > kDashMinDistance) {
        input.TapKey(KeyCode::F);
        m_dashTimer = 0.f;
    }
}

// Counts how long the same enemy has been in sight. Another enemy, or one frame without any,
// starts the count again: at 0.02 seconds a frame, a reaction time of 0.5 takes about 25 unbroken
// frames.
PlayerController* Autopilot::TrackEnemy(const Vector3& position, PlayerController* self, float dt) {
    PlayerController* enemy = NearestVisibleEnemy(position, self);
    if (enemy != m_target.get()) m_inSightFor = 0.f;
    m_target = engine::Ref<PlayerController>(enemy);
    m_inSightFor = enemy ? m_inSightFor + dt : 0.f;
    return enemy;
}

void Autopilot::WanderAim(float dt) {
    m_aimWanderTimer -= dt;
    if (m_aimWanderTimer > 0.f) return;
    m_aimWanderTimer = profile.aimWanderSeconds;
    // The square root spreads the points evenly over the disc instead of crowding the middle: a
    // draw of 0.25 gives half the radius, which encloses a quarter of the area. The angle is drawn
    // first; swapping the two would change the match.
    const float angle = RandomRange(0.f, 6.2831853f), radius = profile.aimError * std::sqrt(RandomRange(0.f, 1.f));
    m_aimOffset = Vector3(radius * std::cos(angle), 0.f, radius * std::sin(angle));
}

// Sends a hurt character to cover, then does not look again for 3 seconds. It runs after the
// walking step, so the new waypoint steers from the next frame on.
void Autopilot::FallBackWhenHurt(MovementCharacterController& character, const Vector3& position,
                                 PlayerController* enemy, float dt) {
    m_coverTimer -= dt;
    if (!enemy || profile.coverHealth <= 0.f || m_coverTimer > 0.f) return;
    HitPoint* hp = character.GetComponentInChildren<HitPoint>(true);
    // With a share of 0.35 and a maximum of 100, health of 34 falls back and 36 does not. If no
    // cover is found the timer stays run out, so the next frame may search again from another
    // random direction.
    if (hp && hp->CurrentHitPoint() < profile.coverHealth * hp->MaxHitPoint && PickCover(position, *enemy))
        m_coverTimer = kCoverSeconds;
}

bool Autopilot::AimAndFire(engine::ScriptedInputBackend& input, const engine::Camera& camera, PlayerController* enemy) {
    bool aiming = false;
    if (enemy && m_inSightFor >= profile.reactionSeconds) {
        const Vector3 screen =
            game::CameraRigView::WorldToScreenPoint(camera, enemy->transform()->position() + m_aimOffset);
        if (screen.z > 0.f) {
            input.SetMousePosition({screen.x, screen.y});
            aiming = true;
        }
    }
    // Written on frames without aiming too, so that the buttons come up as soon as the enemy is
    // lost.
    input.SetMouseButton(0, aiming);
    input.SetMouseButton(1, aiming);
    if (aiming) ++m_framesFiring;
    return aiming;
}

namespace {
// Out of rounds for the weapon in hand: the wheel brings the next carried one that has some.
void TurnWheelFromEmptyWeapon(engine::ScriptedInputBackend& input, ShooterController* shooter) {
    // The last condition stops the wheel from turning endlessly when everything carried is empty.
    // It scrolls one notch per call, and goes on in later frames while the weapon in hand is
    // empty.
    if (shooter && shooter->CurrentDbWeaponIndex >= 0 && shooter->RoundsInHand() <= 0 &&
        shooter->SpareRoundsInHand() <= 0 && !shooter->PlayerIsReloading() && AnotherWeaponHasRounds(*shooter))
        input.Scroll({0.f, -1.f});
}

// Between fights a half-spent magazine is topped up with R, as a person would.
void TopUpHalfSpentMagazine(engine::ScriptedInputBackend& input, ShooterController* shooter) {
    if (!shooter) return;
    const int capacity = shooter->MagazineCapacityInHand();
    // Doubling the rounds avoids a rounded half: with a capacity of 7, 3 rounds are topped up and
    // 4 are not.
    if (capacity > 0 && !shooter->PlayerIsReloading() && shooter->SpareRoundsInHand() > 0 &&
        shooter->RoundsInHand() * 2 <= capacity)
        input.TapKey(KeyCode::R);
}
}  // namespace

void Autopilot::Drive(engine::ScriptedInputBackend& input) {
    MovementCharacterController* character = player();
    engine::Camera* camera = engine::Camera::main();
    if (!character || !camera || !character->CanControl) {
        Release(input);
        return;
    }
    const float dt = engine::Time::deltaTime();
    const Vector3 position = character->transform()->position();
    if (!m_haveWaypoint) PickWaypoint(position);
    PlayerController* self = character->PlayerController.get();
    // Comes before the walking step so that a box found now is walked toward in this same frame.
    CheckAmmo(position, self, dt);

    const float distance = WalkTowardWaypoint(input, *camera, position);
    HopWhenStuck(input, position, dt);
    DashOnLongRuns(input, distance, dt);

    // Aim at the ground under the nearest enemy in sight and hold fire, once it
    // has had the time to react; the aim point wanders as far as its skill allows.
    PlayerController* enemy = TrackEnemy(position, self, dt);
    WanderAim(dt);
    FallBackWhenHurt(*character, position, enemy, dt);
    const bool aiming = AimAndFire(input, *camera, enemy);
    ShooterController* shooter = self ? self->ShooterController.get() : nullptr;
    TurnWheelFromEmptyWeapon(input, shooter);
    if (!aiming) TopUpHalfSpentMagazine(input, shooter);
}

}  // namespace TopDownShooter
