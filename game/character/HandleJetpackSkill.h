#pragma once
#include "game/character/SkillHandler.h"

namespace TopDownShooter {

// Gives or takes the jetpack.
class HandleJetpackSkill : public SkillHandler {
public:
    bool ActivateJetpack = false;

protected:
    void ApplySkill(MovementCharacterController& character) override;
};

}  // namespace TopDownShooter
