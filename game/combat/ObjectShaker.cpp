/*
 * Shakes a transform around a rest pose that Start records once. Hit and Shake set the amplitude,
 * and Update wears it down until it reaches zero. Each frame's pose is built from the recorded one
 * and not from the last frame's, so the jitter cannot drift; a target that is meant to move would
 * be pulled back to its starting place during a shake.
 */
#include "game/combat/ObjectShaker.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/feedback/VibrationManager.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace TopDownShooter {

void ObjectShaker::Start() {
    engine::Transform* target = shakeTarget ? shakeTarget.get() : transform()->parent();
    m_target = engine::Ref<engine::Transform>(target);
    if (target) {
        originPosition = target->position();
        originRotation = target->rotation();
    }
}

void ObjectShaker::Hit() {
    temp_shake_intensity = shake_intensity;
    game::VibrationManager* vibration = game::VibrationManager::Instance();
    game::DatabaseManager* databaseManager = game::DatabaseManager::Find(m_databaseManager);
    int force = databaseManager && databaseManager->Database ? databaseManager->Database->HitObjectVibrateForce : 0;
    if (vibration && force > 0) vibration->Vibrate(force);
}

void ObjectShaker::Update() {
    float t = temp_shake_intensity;
    engine::Transform* target = m_target.get();
    if (t <= 0.f || !target) return;
    target->SetPosition(originPosition + engine::Random::Cosmetic().insideUnitSphere() * t);
    // One draw per component, at a fifth of the amplitude: 0.01 gives at most 0.002 either way.
    auto jitter = [t] { return engine::Random::Cosmetic().Range(-t, t) * 0.2f; };
    engine::Quaternion q = originRotation;
    q.x += jitter();
    q.y += jitter();
    q.z += jitter();
    q.w += jitter();
    target->SetRotation(q);  // the transform normalises it
    // Decay is per frame, not per second: at time scale 1 the defaults last about five frames
    // (0.01 / 0.002).
    temp_shake_intensity -= shake_decay * engine::Time::timeScale();
}

}  // namespace TopDownShooter
