#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace TopDownShooter {

// Spent shells flying from a weapon while it fires; goes quiet `m_duration` after the last shot.
class ShellSpawner : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> m_particle;
    bool IsActive = false;
    float m_duration = 1.f;

    void Start() override;
    void Update() override;
    void Activate(bool value);

private:
    float m_lastSootTime = std::numeric_limits<float>::lowest();
};

}  // namespace TopDownShooter
