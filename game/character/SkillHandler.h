#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

class MovementCharacterController;

// A trigger volume that grants or removes movement skills of the player's
// character on entry, shows its effect and, if asked, removes itself.
// Without DestroyIfActive it acts again on every later entry.
class SkillHandler : public engine::Component {
public:
    bool DestroyIfActive = false;
    engine::Ref<engine::Prefab> Effect;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void ApplySkill(MovementCharacterController& character) = 0;
};

}  // namespace TopDownShooter
