/*
 * Bumps the object's local position, or plays its Animation instead. Only ShakeCamera looks for
 * the Animation, which Start must have found first; ShakeCaller goes straight to the coroutine.
 * Each call starts a coroutine of its own.
 */
#include "game/camera/CameraShakeSimpleScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void CameraShakeSimpleScript::Start() { anim = engine::Ref<engine::Animation>(GetComponent<engine::Animation>()); }

void CameraShakeSimpleScript::ShakeCamera() {
    if (engine::Animation* a = anim.get()) {
        if (a->clip) a->Play(a->clip->name());
        // An Animation without a clip still ends here, with no bump at all.
        return;
    }
    StartCoroutine(Shake(0.25f, 0.1f));
}

void CameraShakeSimpleScript::ShakeCaller(float amount, float duration) { StartCoroutine(Shake(amount, duration)); }

// Each step waits 0.1 s but takes only one frame's time off the length, so the
// number of steps, not the length in seconds, follows `duration`.
engine::Routine CameraShakeSimpleScript::Shake(float amount, float duration) {
    isRunning = true;
    engine::Transform* self = transform();
    const engine::Vector3 o = self->localPosition();
    int k = 0;
    while (duration > 0.01f) {
        ++k;
        const float x = engine::Random::Cosmetic().Range(-1.f, 1.f) * amount / static_cast<float>(k);
        const float y = engine::Random::Cosmetic().Range(-1.f, 1.f) * amount / static_cast<float>(k);
        // Moves halfway from the present position to the new offset, which softens the jumps. With
        // amount 0.25 the offset reaches 0.25 at step 1 and 0.05 at step 5.
        self->SetLocalPosition(engine::Lerp(self->localPosition(), engine::Vector3(o.x + x, o.y + y, o.z), 0.5f));
        // At 60 frames per second a duration of 0.04 gives two steps: 0.04, 0.023, then 0.007 ends
        // the loop.
        duration -= engine::Time::deltaTime();
        co_await engine::WaitForSeconds{0.1f};
    }
    self->SetLocalPosition(o);
    isRunning = false;
}

}  // namespace game
