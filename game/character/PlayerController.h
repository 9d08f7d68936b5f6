#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TopDownShooter {

class MovementCharacterBase;
class ShooterController;

// The input router of one character. For now it holds the identity by which
// damage, kills and score are attributed, the links to the character's
// movement and shooter, and the fire input; the stick, aim and touch sources
// arrive with the character's movement and input.
class PlayerController : public engine::Component {
public:
    engine::Ref<MovementCharacterBase> MovCharController;
    engine::Ref<TopDownShooter::ShooterController> ShooterController;

    const std::string& ID() const { return m_id; }
    void SetID(std::string id) { m_id = std::move(id); }

    // The fire input: held while the character wants to shoot.
    bool RightStickTouched() const { return m_fireHeld; }
    void SetFireHeld(bool held) { m_fireHeld = held; }

private:
    std::string m_id;
    bool m_fireHeld = false;
};

}  // namespace TopDownShooter
