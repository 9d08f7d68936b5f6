#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace TopDownShooter {

// A practice target: its outline flashes when a damaging body touches it, and
// fades out. It has no health and publishes nothing.
class DummyDamage : public engine::Component {
public:
    engine::Color DamageColor{1, 0, 0, 1};
    float DamageBorderPulseAmount = 4.f;
    float DamageFadeDuration = 0.15f;
    std::vector<engine::Ref<engine::Renderer>> BorderRenderers;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void StartDamageFlash() { _fadeTime = DamageFadeDuration; }

private:
    float _fadeTime = 0.f;
    std::shared_ptr<engine::Material> _borderBaseMaterial;
};

}  // namespace TopDownShooter
