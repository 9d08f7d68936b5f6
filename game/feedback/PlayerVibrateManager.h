#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TopDownShooter {
class Health;
}

namespace game {

class DatabaseManager;

// Vibrates when the watched character is hit or dies, for the lengths the
// item database gives players and bots.
class PlayerVibrateManager : public engine::Component {
public:
    engine::Ref<TopDownShooter::Health> m_hitPoint;
    bool m_isBot = false;

    void Awake() override;
    void OnDestroy() override;
    void OnHit(int amount);
    void OnDie(std::string killerId);

private:
    void VibrateFor(bool death);
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
