#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Moves its own object to the target's position every frame (rotation untouched).
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;

    void Awake() override { m_transform = transform(); }
    void Update() override {
        if (engine::Transform* target = Target.get()) m_transform->SetPosition(target->position());
    }

private:
    engine::Transform* m_transform = nullptr;
};

}  // namespace game
