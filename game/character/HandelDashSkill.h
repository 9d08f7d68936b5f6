#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes the dash.
class HandelDashSkill : public SkillHandler {
public:
    bool ActivateDash = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
