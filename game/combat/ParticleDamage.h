#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Layers.h"

namespace engine {
class ParticleSystem;
}

namespace TopDownShooter {

class Damage;

// On a flame's particle system: each particle that reaches a character or a
// damageable object on the hurtable layers deals the flame's damage.
class ParticleDamage : public engine::Component {
public:
    void Awake() override;
    void OnParticleCollision(engine::GameObject& other) override;
    static bool HurtableLayer(int layer) { return game::Layers::FlameHurts(layer); }

private:
    engine::Ref<TopDownShooter::Damage> m_damage;
    engine::Ref<engine::ParticleSystem> m_part;
};

}  // namespace TopDownShooter
