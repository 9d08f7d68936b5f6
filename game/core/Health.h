#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/core/MinMaxStruct.h"
#include "game/core/Notification.h"

namespace TopDownShooter {

// What the rest of the game sees of the health of anything that can be hurt:
// its notifications and its figures. HitPoint is the health that takes damage;
// the character, the camera, the vibration and the profile listen to it
// through this face, below the combat code.
class Health : public engine::Component {
public:
    Notification<std::string> OnDie;                    // the attacker's id
    Notification<int> OnHit;                            // the damage amount
    Notification<game::MinMaxStruct> OnChangeHitPoint;  // min 0, max, current

    float MaxHitPoint = 100.f;
    int BonusFactorOnDie = 10;  // the bonus a kill earns

    float CurrentHitPoint() const { return m_current; }
    void SetCurrentHitPoint(float value) { m_current = value; }
    bool IsDead() const { return m_isDie; }

protected:
    float m_current = 100.f;
    bool m_isDie = false;
};

}  // namespace TopDownShooter
