#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes the plain jump.
class HandleJumpSkill : public SkillHandler {
public:
    bool ActivateJump = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
