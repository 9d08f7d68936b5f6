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
//
// A match eases in: while it is young only a few bots may hunt the player at
// once (PlayerHuntersAtStart, one more every SecondsPerExtraHunter), so a
// player who walks into a group of bots early is not set upon by all of them.
// From HunterRampSeconds on, or with PlayerHuntersAtStart < 0, any number may.
class AITargetManager : public engine::Component {
public:
    int PlayerHuntersAtStart = -1;
    float SecondsPerExtraHunter = 20.f;
    float HunterRampSeconds = 60.f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Register(AITarget* target);
    void Unregister(AITarget* target);

    // The player's transform when its team is an enemy of `owner`, it is at
    // most maxDistance away (equality counts) and `owner` may hunt it now
    // (it already does, or the young match's limit of hunters is not reached),
    // else nullptr.
    engine::Transform* FindPlayer(AITarget* owner, float maxDistance) const;

    // Seconds the current match has run (paused time does not count).
    float MatchSeconds() const { return m_matchSeconds; }
    void SetMatchSeconds(float seconds) { m_matchSeconds = seconds; }
    // How many bots may hunt the player at once now; negative: no limit.
    int PlayerHuntersAllowed() const;
    // Bots other than `except` whose current target is the player.
    int PlayerHunters(const AITarget* except = nullptr) const;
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
    void OnStartGame() { m_matchSeconds = 0.f; }

    float m_matchSeconds = 0.f;
    engine::Ref<AITarget> m_player;
    std::vector<engine::Ref<AITarget>> m_targets;
    engine::NavMeshPath m_path;
};

}  // namespace game
