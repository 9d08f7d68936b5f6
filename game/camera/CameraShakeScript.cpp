/*
 * Runs one coroutine that sets a new random local rotation each frame until the remaining length
 * has decayed. ShakeCamera and the coroutine share the public fields, so a call during a shake
 * only rewrites them and the running loop picks them up.
 */
#include "game/camera/CameraShakeScript.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void CameraShakeScript::ShakeCamera(float amount, float duration) {
    shakeDuration = startDuration = duration;
    shakeAmount = startAmount = amount;
    if (!isRunning) StartCoroutine(Shake());
}

engine::Routine CameraShakeScript::Shake() {
    isRunning = true;
    engine::Transform* self = transform();
    // The length shrinks by a fraction and would only creep towards zero, so this threshold ends
    // the shake.
    while (shakeDuration > 0.01f) {
        const engine::Vector3 r = engine::Random::Cosmetic().insideUnitSphere() * shakeAmount;
        const float p = startDuration > 0.f ? shakeDuration / startDuration : 0.f;
        shakeAmount = p * startAmount;
        shakePercentage = p;
        const float dt = engine::Time::deltaTime();
        shakeDuration = engine::Lerp(shakeDuration, 0.f, dt);
        const engine::Quaternion goal = engine::Euler(r.x, r.y, 0.f);
        self->SetLocalRotation(smooth ? engine::Lerp(self->localRotation(), goal, dt * smoothAmount) : goal);
        co_await engine::NextFrame{};
    }
    // Settles on no rotation, not on the rotation held before the shake.
    self->SetLocalRotation(engine::kIdentity);
    isRunning = false;
}

}  // namespace game
