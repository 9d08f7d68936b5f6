#pragma once
#include "engine/core/Component.h"

namespace game {

// In the first scene: asks the loading manager for the menu.
class GameInit : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
