#pragma once

namespace engine {
class Prefab;
}

namespace content {

// Team numbers of the targeting layer: the player, the bots, and the
// attackable scenery that bots shoot at when nobody better is near.
inline constexpr int kPlayerTeam = 0;
inline constexpr int kBotTeam = 1;
inline constexpr int kObstacleTeam = 2;

// A bot: the player's body in red on a navigation agent, with the bot brain,
// its roster name and skin, a targeting marker, the same shooter and health
// as the player, and a minimap marker.
const engine::Prefab& BotCharacterPrefab();

}  // namespace content
