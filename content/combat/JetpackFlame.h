#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine
namespace TopDownShooter {
class MovementCharacterController;
class PlayerController;
}  // namespace TopDownShooter

namespace content {

// Lights the jetpack's nozzles while the character is flying on it: flame
// particles and an orange glow, off again when the key is let go or the fuel runs out.
class JetpackFlame : public engine::Component {
public:
    engine::Ref<TopDownShooter::MovementCharacterController> movement;
    engine::Ref<TopDownShooter::PlayerController> controller;
    std::vector<engine::Ref<engine::ParticleSystem>> flames;
    engine::Ref<engine::Light> m_light;

    void Start() override;
    void LateUpdate() override;

private:
    void Set(bool burning);
    bool m_burning = true;  // switched off at the start
};

}  // namespace content
