#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes the slow fall (glide).
class HandleSlowFall : public SkillHandler {
public:
    bool ActivateSlowFall = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
