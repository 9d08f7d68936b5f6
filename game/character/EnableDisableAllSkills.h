#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes all five movement skills at once, the plain jump included.
class EnableDisableAllSkills : public SkillHandler {
public:
    bool EnableAllSkills = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
