#pragma once
#include <string>

namespace TopDownShooter {

// A character that carries its own name (a bot's roster entry). When a
// component on the character's object implements it, PlayerController::ID
// is that name instead of the player's stored user name.
class INamedCharacter {
public:
    virtual ~INamedCharacter() = default;
    virtual std::string CharacterName() = 0;
};

}  // namespace TopDownShooter
