/*
 * Keeps the register of targets and answers the bots' searches. The player is held apart in
 * m_player and is reached through FindPlayer, which also limits how many bots may hunt it at once;
 * the limit loosens as match time passes. The others are in m_targets, where FindTarget filters by
 * team and distance, ranks by priority and takes the first that the bot's agent has a path to.
 * References to destroyed targets may linger in the list, so its readers skip null ones.
 */
#include "game/ai/AITargetManager.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/AITarget.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/IMatch.h"

namespace game {

void AITargetManager::Awake() {
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &AITargetManager::OnStartGame);
    // Targets enabled before the manager existed could not register; take them now.
    for (AITarget* target : engine::FindObjectsOfType<AITarget>())
        if (target->isActiveAndEnabled() && !target->m_manager) {
            // Set before registering, because the target's OnDisable withdraws only through this
            // stored reference.
            target->m_manager = engine::Ref<AITargetManager>(this);
            Register(target);
        }
}

void AITargetManager::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &AITargetManager::OnStartGame);
}

void AITargetManager::Update() {
    if (IMatch::state == IMatch::State::Started) m_matchSeconds += engine::Time::deltaTime();
}

// Returns -1 for no limit, either by a negative start value or once the ramp time is over. Before
// that, 1 hunter at the start and 10 seconds per extra one give 1 + 2 = 3 at 25 seconds.
int AITargetManager::PlayerHuntersAllowed() const {
    if (PlayerHuntersAtStart < 0 || m_matchSeconds >= HunterRampSeconds) return -1;
    const int extra = SecondsPerExtraHunter > 0.f ? static_cast<int>(m_matchSeconds / SecondsPerExtraHunter) : 0;
    return PlayerHuntersAtStart + extra;
}

// Checks the current target as well as the flag, since Refresh drops the player without clearing
// the flag; such a bot no longer takes up a place.
int AITargetManager::PlayerHunters(const AITarget* except) const {
    const AITarget* player = m_player.get();
    if (!player) return 0;
    int hunters = 0;
    for (const auto& ref : m_targets)
        if (const AITarget* t = ref.get();
            t && t != except && t->TargetIsPlayer() && t->CurrentTarget() == player->transform())
            ++hunters;
    return hunters;
}

void AITargetManager::Register(AITarget* target) {
    if (!target) return;
    target->m_registered = true;
    if (target->IsPlayer) {
        // The latest player target to register replaces an earlier one.
        m_player = engine::Ref<AITarget>(target);
        return;
    }
    for (auto& ref : m_targets)
        if (ref.get() == target) return;
    m_targets.emplace_back(target);
}

void AITargetManager::Unregister(AITarget* target) {
    if (!target) return;
    target->m_registered = false;
    if (target->IsPlayer) {
        // Only the target now held is cleared, so an older player object that is disabled late
        // does not remove its successor.
        if (m_player.get() == target) m_player.reset();
        return;
    }
    // Also sweeps out references whose targets no longer exist.
    std::erase_if(m_targets, [target](const engine::Ref<AITarget>& ref) { return !ref || ref.get() == target; });
}

std::vector<AITarget*> AITargetManager::targets() const {
    std::vector<AITarget*> out;
    for (auto& ref : m_targets)
        if (AITarget* t = ref.get()) out.push_back(t);
    return out;
}

engine::Transform* AITargetManager::FindPlayer(AITarget* owner, float maxDistance) const {
    AITarget* player = m_player.get();
    if (!player || !owner || !owner->IsMyTargetTeam(player->Team)) return nullptr;
    if (engine::Distance(owner->transform()->position(), player->transform()->position()) > maxDistance) return nullptr;
    // A bot already after the player keeps its place even when the limit is full; the limit holds
    // back newcomers only.
    const bool hunting = owner->TargetIsPlayer() && owner->CurrentTarget() == player->transform();
    const int allowed = PlayerHuntersAllowed();
    if (!hunting && allowed >= 0 && PlayerHunters(owner) >= allowed) return nullptr;
    return player->transform();
}

bool AITargetManager::ApproachPoint(const engine::Vector3& ownerPosition, const AITarget& candidate, float agentRadius,
                                    uint32_t areaMask, engine::Vector3& point) {
    const engine::Vector3 center = candidate.transform()->position();
    engine::Vector3 away = ownerPosition - center;
    away.y = 0.f;
    engine::Vector3 side = engine::Normalized(away);
    // A searcher exactly above, below or at the centre gives no horizontal direction, so a fixed
    // side is used.
    if (side == engine::Vector3(0.f)) side = engine::Vec3::back;
    // Just outside the obstacle's footprint, towards the searcher; the mesh
    // there is carved back by the agent radius, so look that much further.
    const engine::Vector3 beside = center + side * candidate.NavmeshDist();
    engine::NavMeshHit hit;
    // For a NavmeshDist of 1 and an agent radius of 0.5, the search reaches 1 + 1 + 0.5 = 2.5
    // around the point.
    if (!engine::NavMesh::SamplePosition(beside, candidate.NavmeshDist() + 2.f * agentRadius + 0.5f, areaMask, &hit))
        return false;
    point = hit.position;
    return true;
}

engine::Transform* AITargetManager::FindTarget(AITarget* owner, float maxDistance) {
    if (!owner) return nullptr;
    engine::NavMeshAgent* agent = owner->Agent.get();
    // Without an agent the bot cannot walk anywhere, so nothing passes the path test.
    if (!agent) return nullptr;
    const engine::Vector3 from = owner->transform()->position();
    std::vector<AITarget*> candidates;
    for (auto& ref : m_targets) {
        AITarget* candidate = ref.get();
        if (!candidate || candidate == owner || !owner->IsMyTargetTeam(candidate->Team)) continue;
        // A candidate at exactly maxDistance is left out, whereas FindPlayer accepts that
        // distance.
        if (!(engine::Distance(from, candidate->transform()->position()) < maxDistance)) continue;
        candidates.push_back(candidate);
    }
    // Ranked first, so paths are computed only until the best reachable one is met.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AITarget* a, const AITarget* b) { return a->Priority > b->Priority; });
    // Distance has served only as a filter: a farther candidate of higher priority beats a nearer
    // one, and equal priorities keep their order of registration. Candidates without a mesh point
    // beside them or a path to it are passed over.
    for (AITarget* candidate : candidates) {
        engine::Vector3 approach;
        if (!ApproachPoint(from, *candidate, agent->radius(), agent->areaMask(), approach)) continue;
        if (agent->CalculatePath(approach, m_path)) return candidate->transform();
    }
    return nullptr;
}

}  // namespace game
