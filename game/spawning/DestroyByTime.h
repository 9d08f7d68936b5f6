#pragma once
#include "engine/core/Component.h"

namespace game {

// Destroys its object a fixed time after its first frame (effects that are not pooled).
class DestroyByTime : public engine::Component {
public:
    float TimeToDestroy = 5.f;

    void Start() override;
    void DestroyEffect();
};

}  // namespace game
