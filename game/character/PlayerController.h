#pragma once
#include <string>

#include "engine/core/Component.h"

namespace TopDownShooter {

// The input router of one character. For now it holds only the identity by
// which damage, kills and score are attributed; the sticks, aim and fire
// sources arrive with the character's movement and input.
class PlayerController : public engine::Component {
public:
    const std::string& ID() const { return m_id; }
    void SetID(std::string id) { m_id = std::move(id); }

private:
    std::string m_id;
};

}  // namespace TopDownShooter
