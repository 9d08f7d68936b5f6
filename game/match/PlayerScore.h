#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace game {

class DatabaseManager;

// The HUD's big number: the bonus the player has earned this match (every
// hit and kill the player dealt), unlike the arena-wide "GAMEPLAY_SCORE"
// that adds up every bonus, bots' included. Starts again at each match start.
class PlayerScore : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_label;

    void Awake() override;
    void OnDestroy() override;
    void OnGetBonus(int bonus, std::string playerId);
    void OnStartGame();
    long long score() const { return m_score; }

private:
    void Show();
    long long m_score = 0;
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
