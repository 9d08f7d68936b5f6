/*
 * Gives out bot names and keeps a lookup from name to transform. ResetNames copies the authored
 * pool into m_current, on Awake and again on each game start; GetRandomNameAndRemove then draws
 * from that copy and records the result in m_handedOut. Registration is a separate step that fills
 * m_aiList, which FindAI and LiveBots read. Unregistering a bot does not put its name back into
 * the pool.
 */
#include "game/ai/AISystem.h"

#include <algorithm>

#include "engine/core/GameObjectCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/AIController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void AISystem::Awake() {
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &AISystem::ResetNames);
    ResetNames();
}

void AISystem::OnDestroy() { EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &AISystem::ResetNames); }

void AISystem::ResetNames() {
    m_current = m_names;
    m_handedOut.clear();
}

std::string AISystem::PlayerName() {
    DatabaseManager* profile = DatabaseManager::Find(m_databaseManager);
    return profile ? profile->Username().Value() : std::string();
}

std::string AISystem::GetRandomNameAndRemove() {
    // A bot named like the player would share the player's row in the ranking.
    const std::string player = PlayerName();
    // Done on every draw rather than in ResetNames, so a player name that changed since the reset
    // is excluded too.
    if (!player.empty()) m_current.erase(std::remove(m_current.begin(), m_current.end(), player), m_current.end());
    std::string name;
    if (!m_current.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(m_current.size()));
        name = m_current[i];
        m_current.erase(m_current.begin() + i);
    } else {
        // With "Bot 1" handed out and "Bot 2" in the authored pool, the result is "Bot 3". The
        // loop ends because both lists are finite.
        for (int n = 1;; ++n) {
            name = "Bot " + std::to_string(n);
            bool used = std::find(m_handedOut.begin(), m_handedOut.end(), name) != m_handedOut.end() ||
                        std::find(m_names.begin(), m_names.end(), name) != m_names.end() || name == player;
            if (!used) break;
        }
        engine::Log::Warning("bot name pool is exhausted; using \"{}\"", name);
    }
    m_handedOut.push_back(name);
    return name;
}

void AISystem::RegisterIA(const std::string& name, engine::Transform* transform) {
    auto it = m_aiList.find(name);
    if (it != m_aiList.end() && it->second.alive() && it->second.get() != transform)
        engine::Log::Warning("bot name \"{}\" is registered twice; the newer bot takes it", name);
    m_aiList[name] = engine::Ref<engine::Transform>(transform);
}

void AISystem::UnregisterAI(const std::string& name) { m_aiList.erase(name); }

void AISystem::UnregisterAI(const std::string& name, const engine::Transform* transform) {
    auto it = m_aiList.find(name);
    // An entry whose transform is gone is removed as well, whichever bot asks.
    if (it != m_aiList.end() && (!it->second.alive() || it->second.get() == transform)) m_aiList.erase(it);
}

// Null both for an unknown name and for a bot whose transform no longer exists.
engine::Transform* AISystem::FindAI(const std::string& killerId) const {
    auto it = m_aiList.find(killerId);
    return it == m_aiList.end() ? nullptr : it->second.get();
}

// Entries whose transform is gone or that have no AIController are left out of the count too.
int AISystem::LiveBots() const {
    int live = 0;
    for (const auto& [name, bot] : m_aiList)
        if (engine::Transform* t = bot.get())
            if (auto* brain = engine::GetComponent<TopDownShooter::AIController>(t->gameObject());
                brain && !brain->IsDead())
                ++live;
    return live;
}

}  // namespace game
