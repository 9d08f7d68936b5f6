/*
 * Plays the player's character by feeding scripted keys and mouse state to the input system, so
 * the game's own controls do the rest. Install makes the backend call Drive, which walks toward a
 * random waypoint, gets out of stuck spots, dashes, and then aims and fires at the nearest visible
 * enemy. Waypoint, timers and cached player persist between calls; keys and buttons are set afresh
 * on each call while the character can be controlled and released otherwise.
 */
#include "game/character/Autopilot.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/items/Layers.h"

namespace TopDownShooter {

using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float kArriveDistance = 1.5f;
constexpr float kStuckCheckSeconds = 1.f;
constexpr float kStuckDistance = 0.5f;
// The direction has length 1, so two keys go down together when it lies roughly 17 to 73 degrees
// off an axis.
constexpr float kAxisPress = 0.3f;        // share of the wanted direction that presses a key
constexpr float kDashMinDistance = 8.f;   // only dash when the waypoint is this far
constexpr float kChestHeight = 1.2f;

// A character without a HitPoint counts as dead, so it is not picked as an enemy.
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
        // Pocket rounds are matched through the weapon's bullet type; without weapon data, only
        // the rounds in the magazine count.
        const Weapon* w = data ? data->At(entry.WeaponLoadIndex) : nullptr;
        for (const TypeOfBullet& pocket : shooter.BulletType)
            if (w && pocket.BulletId == w->BulletId && pocket.BulletInPocket > 0) return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<Autopilot> Autopilot::Install() {
    auto pilot = std::make_shared<Autopilot>();
    auto backend = std::make_shared<engine::ScriptedInputBackend>();
    // The script holds a shared pointer, so the pilot lives as long as the script does, even if
    // the caller drops the returned one.
    backend->script = [pilot](engine::ScriptedInputBackend& input, uint64_t) { pilot->Drive(input); };
    engine::Input::SetBackend(backend);
    return pilot;
}

MovementCharacterController* Autopilot::player() {
    // Searched for again once the cached character is gone, for instance after it has been
    // destroyed and replaced.
    if (!m_player) m_player = engine::Ref<MovementCharacterController>(engine::FindObjectOfType<MovementCharacterController>());
    return m_player.get();
}

// Lets go of everything Drive may be holding down; otherwise keys would stay pressed while the
// character cannot be controlled. The waypoint is kept for when control returns.
void Autopilot::Release(engine::ScriptedInputBackend& input) {
    input.ReleaseAllKeys();
    input.SetMouseButton(0, false);
    input.SetMouseButton(1, false);
    m_target.reset();
}

void Autopilot::PickWaypoint(const Vector3& from) {
    // Far enough to be worth the walk.
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_waypoint = Vector3(engine::Random::Range(-ArenaHalfExtent, ArenaHalfExtent), 0.f,
                             engine::Random::Range(-ArenaHalfExtent, ArenaHalfExtent));
        // Measured on the ground plane, as the waypoint has height 0. After eight tries the last
        // point is kept even if it is near, so the loop is bounded.
        if (engine::Distance(Vector3(from.x, 0.f, from.z), m_waypoint) > 6.f) break;
    }
    m_haveWaypoint = true;
    // The stuck check starts over from here, giving the new waypoint a full interval.
    m_stuckTimer = 0.f;
    m_lastCheckPosition = from;
}

PlayerController* Autopilot::NearestVisibleEnemy(const Vector3& from, PlayerController* self) const {
    const Vector3 eye = from + Vector3(0, kChestHeight, 0);
    // Clears the player layer's bit from the mask, so colliders on that layer do not block the
    // view.
    const uint32_t obstacles = engine::Physics::DefaultRaycastLayers & ~(1u << game::Layers::Player);
    PlayerController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (PlayerController* other : engine::FindObjectsOfType<PlayerController>()) {
        if (other == self || !Alive(*other)) continue;
        const Vector3 chest = other->transform()->position() + Vector3(0, kChestHeight, 0);
        const float distance = engine::Distance(eye, chest);
        // Candidates out of range or no nearer than the best so far are dropped before the
        // costlier raycast.
        if (distance > SightRange || distance >= bestDistance) continue;
        engine::RaycastHit hit;
        // Sight runs from chest height to chest height, and the ray ends at the enemy. No hit
        // means a clear view; a hit blocks it unless the collider belongs to that same enemy.
        if (engine::Physics::Raycast(engine::Ray(eye, chest - eye), distance, obstacles, &hit)) {
            engine::Collider* blocker = hit.collider.get();
            if (!blocker || blocker->GetComponentInParent<PlayerController>() != other) continue;
        }
        best = other;
        bestDistance = distance;
    }
    return best;
}

// Called by the input backend's script. The order matters: the waypoint must exist before the
// movement keys are set, and the aim must be settled before the mouse buttons and the reload.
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

    // Walk toward the waypoint with the view-relative keys a person would press.
    Vector3 wanted = m_waypoint - position;
    wanted.y = 0.f;
    // A waypoint that has been reached is replaced within the same call, so the character keeps
    // walking without a pause.
    if (engine::Magnitude(wanted) < kArriveDistance) {
        PickWaypoint(position);
        wanted = m_waypoint - position;
        wanted.y = 0.f;
    }
    const float distance = engine::Magnitude(wanted);
    wanted = engine::Normalized(wanted);
    Vector3 forward = camera->transform()->forward();
    forward.y = 0.f;
    forward = engine::Normalized(forward);
    // A camera facing straight down has no level direction; the world's forward then stands in, so
    // that the keys still have axes.
    if (forward == Vector3(0)) forward = engine::Vec3::forward;
    // A quarter turn on the ground plane: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right(forward.z, 0.f, -forward.x);
    // The parts of the direction along the view's axes: x = 0.8 and z = 0.6 press D and W, while x
    // = 0.1 and z = 0.99 press W alone.
    const float x = glm::dot(wanted, right), z = glm::dot(wanted, forward);
    input.SetKey(KeyCode::D, x > kAxisPress);
    input.SetKey(KeyCode::A, x < -kAxisPress);
    input.SetKey(KeyCode::W, z > kAxisPress);
    input.SetKey(KeyCode::S, z < -kAxisPress);

    // Stuck against something: hop and try elsewhere.
    m_stuckTimer += dt;
    // Progress is judged once a second, not per frame, since a single frame's step would be under
    // the threshold even at a normal walk.
    if (m_stuckTimer >= kStuckCheckSeconds) {
        Vector3 moved = position - m_lastCheckPosition;
        // Height is left out, so hopping on the spot does not count as progress.
        moved.y = 0.f;
        if (engine::Magnitude(moved) < kStuckDistance) {
            input.TapKey(KeyCode::Space);
            PickWaypoint(position);
        }
        m_stuckTimer = 0.f;
        m_lastCheckPosition = position;
    }
    m_dashTimer += dt;
    // The timer runs on while the waypoint is too near, so a dash that has come due happens as
    // soon as a far one is set.
    if (m_dashTimer >= DashInterval && distance > kDashMinDistance) {
        input.TapKey(KeyCode::F);
        m_dashTimer = 0.f;
    }

    // Aim at the ground under the nearest enemy in sight and hold fire.
    PlayerController* self = character->PlayerController.get();
    PlayerController* enemy = NearestVisibleEnemy(position, self);
    // Stored even when null, so the target is cleared once no enemy is in sight.
    m_target = engine::Ref<PlayerController>(enemy);
    bool aiming = false;
    if (enemy) {
        const Vector3 screen = camera->WorldToScreenPoint(enemy->transform()->position());
        // A point behind the camera has no meaningful screen position, so the mouse stays where it
        // was and the buttons are released.
        if (screen.z > 0.f) {
            input.SetMousePosition({screen.x, screen.y});
            aiming = true;
        }
    }
    // Both buttons follow the aim in each frame, which also lets them go when the enemy dies or
    // slips out of sight.
    input.SetMouseButton(0, aiming);
    input.SetMouseButton(1, aiming);
    if (aiming) ++m_framesFiring;
    // Out of rounds for the weapon in hand: the wheel brings the next carried one that has some.
    if (ShooterController* shooter = self ? self->ShooterController.get() : nullptr;
        shooter && shooter->CurrentDbWeaponIndex >= 0 && shooter->RoundsInHand() <= 0 && shooter->SpareRoundsInHand() <= 0 &&
        !shooter->PlayerIsReloading() && AnotherWeaponHasRounds(*shooter))
        input.Scroll({0.f, -1.f});
    // Between fights a half-spent magazine is topped up with R, as a person would.
    if (!aiming)
        if (ShooterController* shooter = self ? self->ShooterController.get() : nullptr) {
            const int capacity = shooter->MagazineCapacityInHand();
            // Doubling the rounds avoids the rounding of a halved capacity: of 30, 15 rounds
            // reload and 16 do not; of 5, 2 do and 3 do not. A capacity of 0 is ruled out first,
            // as 0 rounds would pass the test.
            if (capacity > 0 && !shooter->PlayerIsReloading() && shooter->SpareRoundsInHand() > 0 &&
                shooter->RoundsInHand() * 2 <= capacity)
                input.TapKey(KeyCode::R);
        }
}

}  // namespace TopDownShooter
