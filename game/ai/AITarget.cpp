/*
 * Keeps a bot's current target and decides when to take or drop it, leaving the search to
 * AITargetManager. OnEnable registers with the manager and OnDisable withdraws. ScanPlayer can
 * replace any target with the player, Scan fills an empty place, and Refresh lets go of a player
 * who moved too far away.
 */
#include "game/ai/AITarget.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/ai/AITargetManager.h"

namespace game {

void AITarget::Awake() {
    m_transform = transform();
    if (auto* obstacle = GetComponent<engine::NavMeshObstacle>()) {
        const engine::Vector3 size = obstacle->size();
        m_navmeshDist = std::max(size.x, size.z) + 0.01f;
    } else {
        m_navmeshDist = 0.f;
    }
}

AITargetManager* AITarget::manager() {
    if (!m_manager) m_manager = engine::Ref<AITargetManager>(engine::FindObjectOfType<AITargetManager>());
    return m_manager.get();
}

void AITarget::OnEnable() {
    // Squared once here so that range checks need no square root: 10 becomes 100. A later change
    // to FollowPlayerDist takes effect at the next enable.
    m_followPlayerDistSqrt = FollowPlayerDist * FollowPlayerDist;
    if (AITargetManager* m = manager()) m->Register(this);
}

void AITarget::OnDisable() {
    if (AITargetManager* m = m_manager.get()) m->Unregister(this);
}

bool AITarget::IsMyTargetTeam(int team) const {
    return std::find(Enemies.begin(), Enemies.end(), team) != Enemies.end();
}

bool AITarget::ScanPlayer() {
    AITargetManager* m = manager();
    engine::Transform* player = m ? m->FindPlayer(this, MaxDistanceToTarget) : nullptr;
    // Both ranges must hold, so the smaller of MaxDistanceToTarget and FollowPlayerDist decides
    // when a hunt begins.
    if (player && engine::SqrMagnitude(player->position() - m_transform->position()) <= m_followPlayerDistSqrt) {
        m_targetIsPlayer = true;
        SetCurrentTarget(player);
        return true;
    }
    // A failed scan clears the flag but leaves the current target in place.
    m_targetIsPlayer = false;
    return false;
}

bool AITarget::Scan() {
    if (!CurrentTarget())
        if (AITargetManager* m = manager()) SetCurrentTarget(m->FindTarget(this, MaxDistanceToTarget));
    return CurrentTarget() != nullptr;
}

void AITarget::Refresh() {
    engine::Transform* target = CurrentTarget();
    if (target && m_targetIsPlayer &&
        engine::SqrMagnitude(target->position() - m_transform->position()) > m_followPlayerDistSqrt)
        m_currentTarget.reset();
}

}  // namespace game
