/*
 * Turns explosions and player hits into camera shakes. The explosion and spawn subscriptions last
 * from OnEnable to OnDisable, while the hit subscription follows whichever player was spawned
 * last. Explosions are measured from Target, which ChangeCameraTarget sets, so the character that
 * is followed and the player whose hits count are tracked separately.
 */
#include "game/camera/CameraShakeOnDanger.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "game/core/Health.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/camera/CameraImpulse.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"

namespace game {

TopDownShooter::Notification<engine::Vector3, float> CameraImpulse::onExplosion;

void CameraShakeOnDanger::OnEnable() {
    CameraImpulse::onExplosion.Add(this, &CameraShakeOnDanger::OnExplosion);
    EventHandler::RegisterEvent(EVENTS::SPAWN_PLAYER, this, &CameraShakeOnDanger::OnSpawnPlayer);
}

void CameraShakeOnDanger::OnDisable() {
    CameraImpulse::onExplosion.Remove(this, &CameraShakeOnDanger::OnExplosion);
    EventHandler::UnregisterEvent(EVENTS::SPAWN_PLAYER, this, &CameraShakeOnDanger::OnSpawnPlayer);
    Unsubscribe();
}

// The reference may already be empty if the health is gone, so it is checked before the handler is
// removed; calling this twice does no harm.
void CameraShakeOnDanger::Unsubscribe() {
    if (TopDownShooter::Health* hp = m_playerHealth.get()) hp->OnHit.Remove(this, &CameraShakeOnDanger::OnPlayerHit);
    m_playerHealth = {};
}

void CameraShakeOnDanger::OnSpawnPlayer(engine::GameObject* player) {
    // Dropping the old player first keeps hits from being heard twice after a respawn. A null
    // player leaves no hit subscription.
    Unsubscribe();
    if (!player) return;
    if (auto* hp = engine::GetComponentInChildren<TopDownShooter::Health>(player, true)) {
        hp->OnHit.Add(this, &CameraShakeOnDanger::OnPlayerHit);
        m_playerHealth = engine::Ref<TopDownShooter::Health>(hp);
    }
}

void CameraShakeOnDanger::ChangeCameraTarget(engine::Transform* target) {
    Target = engine::Ref<engine::Transform>(target);
}

void CameraShakeOnDanger::OnExplosion(engine::Vector3 position, float radius) {
    engine::Transform* target = Target.get();
    auto* shaker = GetComponent<CameraShakeScript>();
    if (!target || !shaker) return;
    const float reach = std::max(radius, 0.f) + explosionReach;
    const float distance = engine::Distance(target->position(), position);
    // Also keeps a reach of zero from being divided by below.
    if (distance >= reach) return;
    // With radius 2 and the default reach of 8, a blast 5 away gives 1 - 5 / 10 = 0.5, so 0.8 of
    // the 1.6 degrees.
    const float closeness = 1.f - distance / reach;
    // A weaker blast does not cut a stronger shake short.
    const float amount = explosionDegrees * closeness;
    // shakeAmount is the strength left now, not the one the shake began with, so a weaker blast
    // can take over once the stronger has faded enough.
    if (shaker->isRunning && shaker->shakeAmount > amount) return;
    shaker->ShakeCamera(amount, explosionLength);
}

void CameraShakeOnDanger::OnPlayerHit(int damage) {
    if (damage <= 0) return;
    if (auto* shaker = GetComponent<CameraShakeSimpleScript>()) shaker->ShakeCaller(hitAmount, hitLength);
}

}  // namespace game
