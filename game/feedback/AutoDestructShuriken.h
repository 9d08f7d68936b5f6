#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Removes a finished one-shot effect: once its particle system and all the
// systems under it have no live particles left, the object is destroyed.
class AutoDestructShuriken : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;

    void Update() override;
};

}  // namespace game
