#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes the second jump in the air; giving it gives the first too.
class HandleDoubleJumpSkill : public SkillHandler {
public:
    bool ActivateDoubleJump = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
