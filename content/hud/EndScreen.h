#pragma once

namespace engine {
class Prefab;
}

namespace content {

// The end screen: hidden during the match, shown at its end with the ranking
// (one row per participant: rank, name, object bonus, bot bonus) and a button
// back to the menu.
void BuildEndScreen();

// The row template of the ranking list, "RankingElement" (made once).
const engine::Prefab& RankingRowTemplate();

}  // namespace content
