#pragma once
#include "engine/core/Object.h"
#include "game/spawning/PlayerSpawnListenerBase.h"

namespace engine::ui {
class Minimap;
}

namespace game {

// Points the minimap on its own object at the player once the player is in.
class MinimapPlayerListener : public PlayerSpawnListenerBase {
public:
    void OnSpawnPlayer(engine::GameObject* player) override;

private:
    engine::Ref<engine::ui::Minimap> m_map;
};

}  // namespace game
