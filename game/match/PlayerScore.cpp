/*
 * Keeps a running sum of the bonuses credited to the local player and redraws the label on
 * awakening, at match start and after each bonus that counts.
 */
#include "game/match/PlayerScore.h"

#include "engine/ui/Text.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/WholeNumberText.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void PlayerScore::Awake() {
    EventHandler::RegisterEvent(EVENTS::GET_BONUS_EVENT, this, &PlayerScore::OnGetBonus);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &PlayerScore::OnStartGame);
    Show();
}

void PlayerScore::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::GET_BONUS_EVENT, this, &PlayerScore::OnGetBonus);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &PlayerScore::OnStartGame);
}

void PlayerScore::OnStartGame() {
    m_score = 0;
    Show();
}

void PlayerScore::OnGetBonus(int bonus, std::string playerId) {
    DatabaseManager* db = DatabaseManager::Find(m_databaseManager);
    // The bus announces everyone's bonuses, so other ids are dropped here. Without a database the
    // player cannot be identified and nothing is added.
    if (!db || playerId != db->Username().Value()) return;
    m_score += bonus;
    Show();
}

void PlayerScore::Show() {
    if (engine::ui::Text* label = m_label.get()) label->text = WholeNumberText(static_cast<double>(m_score));
}

}  // namespace game
