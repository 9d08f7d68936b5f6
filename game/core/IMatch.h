#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// The match as the areas below it see it: its state, and the calls that the
// spawners, the characters and their health make into it. GameplayManager is
// the match; the lower areas hold it by this face so that they never include it.
class IMatch : public engine::Component {
public:
    enum class State : int32_t { NotStarted = 0, Started = 1, Paused = 2 };

    // The match state every gameplay component reads; reset by each new match.
    static inline State state = State::NotStarted;
    // The most recently created match, or null.
    static IMatch* Current() { return s_current.get(); }

    // The player spawner hands over the player's new character.
    virtual void OnSpawnPlayer(engine::GameObject* player) = 0;
    // The player's character died, killed by `killerId`.
    virtual void PlayerDie(const std::string& killerId) = 0;
    // Squared distance from the player to `position`, or -1 without a player.
    virtual float SqrtDistanceToPlayer(const engine::Vector3& position) const = 0;

protected:
    static inline engine::Ref<IMatch> s_current;
};

}  // namespace game
