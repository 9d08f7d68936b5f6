/*
 * Turns particle hits into damage, with the power and the owner's ID read from the Damage beside
 * it at each hit. Without that component, or on a layer that cannot be hurt, the hit is ignored.
 */
#include "game/combat/ParticleDamage.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Damage.h"
#include "game/combat/HitPoint.h"

namespace TopDownShooter {

void ParticleDamage::Awake() {
    m_damage = engine::Ref<Damage>(GetComponent<Damage>());
    m_part = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void ParticleDamage::OnParticleCollision(engine::GameObject& other) {
    Damage* damage = m_damage.get();
    if (!damage || !HurtableLayer(other.layer())) return;
    if (auto* hp = other.GetComponentInChildren<HitPoint>()) hp->ApplyDamage(damage->DamagePower, damage->playerID);
}

}  // namespace TopDownShooter
