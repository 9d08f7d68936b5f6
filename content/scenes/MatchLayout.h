#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaData.h"
#include "content/arena/ArenaLoader.h"
#include "game/items/ContentProblem.h"

namespace content {

// Registers the combat templates and answers whether one of a name is there:
// what the pick-ups' and props' kinds of an arena file are resolved against.
ArenaLoader::TemplateExists ArenaTemplates();

// The arena of that name (content/arenas/<name>/arena.json), its pick-ups'
// and props' templates resolved; nullptr with the problems when it cannot be
// played.
std::shared_ptr<const ArenaData> LoadArena(const std::string& name, std::vector<game::ContentProblem>& problems);

// The arena's props: crates, barrels, fences and the loose pick-ups.
void PlaceArenaProps(const ArenaData& arena);

// What makes the arena a match: the player's entry points (one per account
// level that unlocks it), the bots that enter at every match start,
// buildings and cover that the navigation mesh has to route around, a
// parked-car line, and pick-ups that come back after they are taken.
void BuildMatchLayout(const ArenaData& arena);

// How many bots enter when neither the command line nor the arena says.
inline constexpr int kArenaBots = 8;

}  // namespace content
