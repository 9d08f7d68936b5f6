/*
 * Starts the shell particles on the first shot by toggling their object off and on. Further shots
 * while active only renew the time stamp, and Update calls Activate(false) once m_duration has
 * passed without one.
 */
#include "game/combat/ShellSpawner.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace TopDownShooter {

void ShellSpawner::Start() {
    if (engine::ParticleSystem* p = m_particle.get()) p->gameObject()->SetActive(false);
}

void ShellSpawner::Activate(bool value) {
    if (engine::ParticleSystem* p = m_particle.get()) {
        if (value && !IsActive) {
            p->gameObject()->SetActive(false);
            p->gameObject()->SetActive(true);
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
