#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine

namespace game {

class AITargetManager;

// Marks something bots can fight: the player, a bot, an attackable object.
// It has a team, the teams it attacks and a priority. On a bot it is also the
// searching end: it keeps the bot's current target.
class AITarget : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> Agent;  // the owner's agent, for the path test when searching
    int Team = 0;
    int Priority = 0;                 // higher is chosen first
    std::vector<int> Enemies;         // teams this target attacks
    float MinDistanceToTarget = 2.f;  // where a bot stops in front of its target
    float MaxDistanceToTarget = 4.f;  // search radius
    bool IsPlayer = false;
    float FollowPlayerDist = 10.f;  // the player stays the target within this distance

    // The player, when it may be attacked and is near enough; replaces any other target.
    bool ScanPlayer();
    // Looks for a target when there is none; true when there is one now.
    bool Scan();
    // Drops a player target that went beyond the follow distance (each physics step of a bot).
    void Refresh();
    bool IsMyTargetTeam(int team) const;

    engine::Transform* CurrentTarget() const { return m_currentTarget.get(); }
    void SetCurrentTarget(engine::Transform* target) { m_currentTarget = engine::Ref<engine::Transform>(target); }
    bool TargetIsPlayer() const { return m_targetIsPlayer; }
    // Half-width of the space the owner's obstacle takes on the mesh (0 without one).
    float NavmeshDist() const { return m_navmeshDist; }
    float FollowPlayerDistSqrt() const { return m_followPlayerDistSqrt; }
    bool registered() const { return m_registered; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AITargetManager;
    AITargetManager* manager();

    float m_followPlayerDistSqrt = 100.f;
    bool m_targetIsPlayer = false;
    float m_navmeshDist = 0.f;
    engine::Transform* m_transform = nullptr;
    engine::Ref<engine::Transform> m_currentTarget;
    engine::Ref<AITargetManager> m_manager;
    bool m_registered = false;
};

}  // namespace game
