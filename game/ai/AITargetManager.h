#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class Transform;
}

namespace game {

class AITarget;

// The scene's registry of targets. Finds, for a searching bot, the player
// (when the bot's enemies include the player's team and it is near) or the
// best other target near the bot that the bot can walk to.
class AITargetManager : public engine::Component {
public:
    void Awake() override;

    void Register(AITarget* target);
    void Unregister(AITarget* target);

    // The player's transform when its team is an enemy of `owner` and it is at
    // most maxDistance away (equality counts), else nullptr.
    engine::Transform* FindPlayer(AITarget* owner, float maxDistance) const;
    // Among the other targets: enemies of `owner` closer than maxDistance
    // (strictly) that owner's agent has a complete path to; the highest
    // priority wins, registration order among equals.
    engine::Transform* FindTarget(AITarget* owner, float maxDistance);

    // Where a searcher walks to reach a candidate: the point of the mesh beside
    // the candidate's obstacle on the searcher's side. False when the mesh has no point there.
    static bool ApproachPoint(const engine::Vector3& ownerPosition, const AITarget& candidate, float agentRadius,
                              uint32_t areaMask, engine::Vector3& point);

    AITarget* player() const { return m_player.get(); }
    std::vector<AITarget*> targets() const;

private:
    engine::Ref<AITarget> m_player;
    std::vector<engine::Ref<AITarget>> m_targets;
    engine::NavMeshPath m_path;
};

}  // namespace game
