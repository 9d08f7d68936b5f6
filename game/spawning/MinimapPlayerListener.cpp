/*
 * Gives the spawned player's transform to the minimap on the same object, which is looked up when
 * needed and kept once found.
 */
#include "game/spawning/MinimapPlayerListener.h"

#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Minimap.h"
#include "engine/core/Transform.h"

namespace game {

void MinimapPlayerListener::OnSpawnPlayer(engine::GameObject* player) {
    if (!m_map) m_map = engine::Ref<engine::ui::Minimap>(GetComponent<engine::ui::Minimap>());
    if (engine::ui::Minimap* map = m_map.get(); map && player) map->SetTarget(engine::TransformOf(player));
}

}  // namespace game
