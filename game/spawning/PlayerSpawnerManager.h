#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DatabaseManager;
class PlayerSpawner;

// Brings the player in before the first frame, at a random one of the player
// spawners that the player's account level allows.
class PlayerSpawnerManager : public engine::Component {
public:
    void Start() override;

    // The spawners allowed at `level`. When none is (every spawner asks for a
    // higher level), those with the lowest minimal level: a match without its
    // player would never start.
    static std::vector<PlayerSpawner*> Qualifying(const std::vector<PlayerSpawner*>& spawners, int level);

private:
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
