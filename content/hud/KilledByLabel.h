#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}
namespace TopDownShooter {
class HitPoint;
}

namespace content {

// The end screen's line on how the match ended for the player: it listens to
// the health of the player named by "SPAWN_PLAYER"; at the player's death it
// names the bot that made the kill and when ("Killed by Hawk at 0:27", or
// "Died at 0:27" for a barrel or the player's own blast); a match that ends
// with the player alive says "Survived to the end".
class KilledByLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    void OnEnable() override;
    void OnDisable() override;
    void OnSpawnPlayer(engine::GameObject* player);
    void OnPlayerDie(std::string killerId);
    void OnEndGame();
    // The match's elapsed time as M:SS ("0:27", "4:05").
    static std::string Clock(float seconds);

private:
    void Unsubscribe();
    engine::Ref<TopDownShooter::HitPoint> m_health;
    bool m_died = false;
};

}  // namespace content
