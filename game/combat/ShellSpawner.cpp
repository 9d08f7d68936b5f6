/*
 * Runs a particle effect while shots keep coming. Each Activate(true) renews the time that Update
 * checks, but only the first one after a quiet spell restarts the effect; Update calls
 * Activate(false) once m_duration has passed.
 */
#include "game/combat/ShellSpawner.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/ParticleSystem.h"

namespace TopDownShooter {

void ShellSpawner::Start() {
    if (engine::ParticleSystem* p = m_particle.get()) engine::SetActive(p->gameObject(), false);
}

void ShellSpawner::Activate(bool value) {
    if (engine::ParticleSystem* p = m_particle.get()) {
        if (value && !IsActive) {
            // Stop leaves the object active, so it is switched off first to make switching it on a
            // real change.
            engine::SetActive(p->gameObject(), false);
            engine::SetActive(p->gameObject(), true);
        } else if (!value && IsActive) {
            p->Stop();
        }
    }
    m_lastSootTime = engine::Time::time();
    IsActive = value;
}

void ShellSpawner::Update() {
    if (IsActive && engine::Time::time() > m_lastSootTime + m_duration) Activate(false);
}

}  // namespace TopDownShooter
