/*
 * Adds up experience gains from the event bus and shows the sum on a label. Awake subscribes and
 * draws the starting zero, and each matching gain goes through OnGetExp to Show.
 */
#include "game/match/CurrentScore.h"

#include "engine/ui/Text.h"
#include "game/match/WholeNumberText.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void CurrentScore::Awake() {
    EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, this, &CurrentScore::OnGetExp);
    Show();  // "0"
}

void CurrentScore::OnDestroy() { EventHandler::UnregisterEvent(EVENTS::GET_EXP_EVENT, this, &CurrentScore::OnGetExp); }

void CurrentScore::OnGetExp(ExperienceType type, int value, std::string playerId) {
    if (type != m_type) return;
    DatabaseManager* db = DatabaseManager::Find(m_databaseManager);
    // The bus carries other participants' gains too, so only those under the profile's own
    // username count.
    if (!db || playerId != db->Username().Value()) return;
    m_current += static_cast<float>(value);
    Show();
}

void CurrentScore::Show() {
    if (engine::ui::Text* label = m_label.get()) label->text = WholeNumberText(m_current);
}

}  // namespace game
