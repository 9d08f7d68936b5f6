#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

// Names the animator parameters the shooter writes on a character's
// animator; carries no behaviour of its own.
class AnimationController : public engine::Component {
public:
    static constexpr const char* WEAPON_MOVEMENT_INDEX_PROP = "MovementIndex";
    static constexpr const char* WEAPON_TYPE_PROP = "WeaponType";

    engine::Ref<engine::Animator> m_animator;
};

}  // namespace game
