#pragma once
#include "engine/core/Component.h"

namespace game {

// Base of the components that react when the player's character is created
// ("SPAWN_PLAYER", with the player's object).
class PlayerSpawnListenerBase : public engine::Component {
public:
    void Awake() override;      // kinds that override call this first
    void OnDestroy() override;  // kinds that override call this first
    virtual void OnSpawnPlayer(engine::GameObject* player);
};

}  // namespace game
