/*
 * Picks the player's entry point at start: Start reads the account level, gathers the scene's
 * spawners, narrows them with Qualifying and calls SpawnPlayer on a random one.
 */
#include "game/spawning/PlayerSpawnerManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"
#include "game/spawning/PlayerSpawner.h"

namespace game {

std::vector<PlayerSpawner*> PlayerSpawnerManager::Qualifying(const std::vector<PlayerSpawner*>& spawners, int level) {
    std::vector<PlayerSpawner*> out;
    for (PlayerSpawner* s : spawners)
        if (s->MinimalAccountLevel <= level) out.push_back(s);
    // With minimal levels 5 and 8 and an account at level 2, the first loop finds nothing, lowest
    // becomes 5 and the first spawner alone is returned.
    if (!out.empty() || spawners.empty()) return out;
    int lowest = INT_MAX;
    for (PlayerSpawner* s : spawners) lowest = std::min(lowest, s->MinimalAccountLevel);
    for (PlayerSpawner* s : spawners)
        if (s->MinimalAccountLevel == lowest) out.push_back(s);
    engine::Log::Warning("no player spawner allows account level {}; using those from level {}", level, lowest);
    return out;
}

void PlayerSpawnerManager::Start() {
    // Stays 0 when the manager, its database or the account table is missing, so spawners with a
    // minimum of 0 still qualify.
    int level = 0;
    if (DatabaseManager* manager = DatabaseManager::Find(m_databaseManager))
        if (manager->Database)
            if (const ExperienceTable* table = manager->Database->GetExperienceTable(ExperienceType::Account))
                level = table->GetLevel(manager->PlayerData().GetExperience(ExperienceType::Account));
    std::vector<PlayerSpawner*> spawners = engine::FindObjectsOfType<PlayerSpawner>();
    // Past this check Qualifying returns at least one spawner, which the random index below relies
    // on.
    if (spawners.empty()) return;
    std::vector<PlayerSpawner*> allowed = Qualifying(spawners, level);
    allowed[engine::Random::Range(0, static_cast<int>(allowed.size()))]->SpawnPlayer();
}

}  // namespace game
