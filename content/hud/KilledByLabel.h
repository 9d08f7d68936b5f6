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

// The end screen's "Killed by NAME" line: it listens to the health of the
// player named by "SPAWN_PLAYER" and, at the player's death, names the bot
// that made the kill. Empty for a match that ended any other way.
class KilledByLabel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    void OnEnable() override;
    void OnDisable() override;
    void OnSpawnPlayer(engine::GameObject* player);
    void OnPlayerDie(std::string killerId);

private:
    void Unsubscribe();
    engine::Ref<TopDownShooter::HitPoint> m_health;
};

}  // namespace content
