#pragma once

namespace engine {
class GameObject;
}
namespace game {
class Database;
class SkinManager;
}  // namespace game

namespace content {

// Builds one hidden scene object under `skinRoot` for every skin part of the
// database (helmets, hats, visors, vests, armour) and lists it in the skin
// manager, so that equipping a part shows it. Parts sit on the capsule body
// by their category: heads around y 1.5, bodies around the torso. The look of
// a part is chosen by its id; an unknown id gets a plain coloured piece.
void BuildSkinParts(engine::GameObject& skinRoot, game::SkinManager& manager, const game::Database& database);

}  // namespace content
