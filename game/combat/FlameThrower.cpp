/*
 * Runs one continuous flame out of repeated Activate(true) calls. The call that finds the flame
 * out starts the light, particles and sound; a call while it burns just moves the moment from
 * which Update counts down to putting it out. Activate sets the direction of the light change, and
 * Update carries it out frame by frame.
 */
#include "game/combat/FlameThrower.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Tween.h"
#include "game/combat/Damage.h"

namespace TopDownShooter {

namespace {
constexpr float kSoundFade = 0.1f;
}

void FlameThrower::Init(const std::string& playerID, int damage) {
    if (Damage* d = m_damage.get()) {
        d->playerID = playerID;
        d->DamagePower = damage;
    }
}

void FlameThrower::Start() {
    if (engine::Light* light = m_light.get()) light->intensity = 0.f;
    if (engine::ParticleSystem* flame = m_particle.get()) engine::SetActive(flame->gameObject(), false);
}

void FlameThrower::Activate(bool value) {
    if (value) {
        if (!IsActive) {
            if (engine::Light* light = m_light.get()) {
                // The light state is 1 while brightening, -1 while dimming and 0 when Update
                // leaves the intensity alone.
                m_lightState = 1;
                light->intensity = 0.f;
            }
            if (engine::ParticleSystem* flame = m_particle.get()) {
                // Hide and show again: the flame restarts from its first particle.
                engine::SetActive(flame->gameObject(), false);
                engine::SetActive(flame->gameObject(), true);
            }
            if (engine::AudioSource* audio = m_audioSource.get()) {
                engine::Tween::Kill(audio, /*complete=*/true);  // a fade still running ends (and stops) first
                audio->volume = 1.f;
                audio->Play();
            }
        }
    } else if (IsActive) {
        if (engine::ParticleSystem* flame = m_particle.get()) flame->Stop();
        if (engine::Light* light = m_light.get()) {
            light->intensity = 0.6f;
            m_lightState = -1;
        }
        if (engine::AudioSource* audio = m_audioSource.get()) {
            // The fade outlives this call, so its callbacks hold a Ref and check it each time: the
            // audio source may be gone before the fade ends.
            engine::Ref<engine::AudioSource> sound(audio);
            auto fade = engine::Tween::To(audio, audio->volume, 0.f, kSoundFade, [sound](float v) {
                if (auto* s = sound.get()) s->volume = v;
            });
            engine::Tween::OnComplete(fade, [sound] {
                if (auto* s = sound.get()) s->Stop();
            });
        }
    }
    // A repeated shot reaches these two lines alone, which is how it prolongs the flame without
    // restarting it.
    m_lastSootTime = engine::Time::time();
    IsActive = value;
}

void FlameThrower::Update() {
    const float dt = engine::Time::deltaTime();
    if (IsActive != last) {
        Activate(IsActive);
        last = IsActive;
    }
    // With the default duration of 1 s, a flame last fed at 10.0 goes out on the first frame after
    // 11.0.
    if (IsActive && engine::Time::time() > m_lastSootTime + m_duration) Activate(false);
    last = IsActive;
    if (engine::Light* light = m_light.get()) {
        if (m_lightState == -1) {
            // The target lies below zero because easing toward 0 itself would only creep closer to
            // the stop test. At dt 0.02 the first step takes 0.6 to 0.46.
            light->intensity = engine::Lerp(light->intensity, -0.1f, dt * 10.f);
            if (light->intensity <= 0.f) m_lightState = 0;
        } else if (m_lightState == 1) {
            // The target of 0.7 lies past the 0.5 stop for the same reason; at dt 0.02 the light
            // gets there on the sixth step.
            light->intensity = engine::Lerp(light->intensity, 0.7f, dt * 10.f);
            if (light->intensity >= 0.5f) m_lightState = 0;
        }
    }
}

}  // namespace TopDownShooter
