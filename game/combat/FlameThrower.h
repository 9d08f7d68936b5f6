#pragma once
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace engine

namespace TopDownShooter {

class Damage;

// A flame-thrower model: each shot keeps one continuous flame burning, which
// goes out `m_duration` after the last shot with its light and sound fading.
class FlameThrower : public engine::Component {
public:
    engine::Ref<engine::Light> m_light;
    engine::Ref<TopDownShooter::Damage> m_damage;
    engine::Ref<engine::ParticleSystem> m_particle;
    engine::Ref<engine::AudioSource> m_audioSource;
    bool IsActive = false;
    float m_duration = 1.f;

    void Init(const std::string& playerID, int damage);
    void Activate(bool value);
    void Start() override;
    void Update() override;

private:
    bool last = false;
    int m_lightState = 0;
    float m_lastSootTime = std::numeric_limits<float>::lowest();
};

}  // namespace TopDownShooter
