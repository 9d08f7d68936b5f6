#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class DatabaseManager;

// The bots' roster: hands each bot a distinct name from the authored pool and
// finds a live bot's transform by its name.
class AISystem : public engine::Component {
public:
    std::vector<std::string> m_names;  // authored name pool

    void Awake() override;
    void OnDestroy() override;

    // A random free name, taken out of the pool. When every name is taken,
    // the pool is not refilled mid-match: the bot gets "Bot N" with the
    // smallest N not in use, so names stay distinct. The player's name is
    // never handed out: scores and kills are credited by name.
    std::string GetRandomNameAndRemove();
    void RegisterIA(const std::string& name, engine::Transform* transform);
    void UnregisterAI(const std::string& name);
    // Removes the entry only while it still names `transform`: a bot that
    // lost its name to a newer one does not take the newer one's entry along.
    void UnregisterAI(const std::string& name, const engine::Transform* transform);
    engine::Transform* FindAI(const std::string& killerId) const;
    // Bots of the roster still fighting: a dead bot lies in the arena for a
    // moment before it goes, and does not count.
    int LiveBots() const;
    void ResetNames();

    const std::vector<std::string>& currentNames() const { return m_current; }

private:
    // The profile's player name, or empty where the scene has no profile.
    std::string PlayerName();

    std::vector<std::string> m_current;
    engine::Ref<DatabaseManager> m_databaseManager;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> m_aiList;
    std::vector<std::string> m_handedOut;
};

}  // namespace game
