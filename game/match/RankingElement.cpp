/*
 * Fills one ranking row from a RankingData, skipping whichever image or labels are not assigned.
 */
#include "game/match/RankingElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/WholeNumberText.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void RankingElement::InitData(const RankingData& data, int index) {
    if (engine::ui::Image* bg = m_bgImage.get()) {
        // Rank 1 takes m_color_1 and rank 2 m_color_2. The player's colour is applied afterwards
        // so that it wins over either; without a database the alternating colour stays.
        bg->color = index % 2 != 0 ? m_color_1 : m_color_2;
        if (DatabaseManager* db = DatabaseManager::Find(m_databaseManager))
            if (data.name == db->Username().Value()) bg->color = m_playerColor;
    }
    if (engine::ui::Text* label = m_numberLabel.get()) label->text = std::to_string(index);
    if (engine::ui::Text* label = m_objectBonusLabel.get()) label->text = WholeNumberText(data.objectBonus);
    if (engine::ui::Text* label = m_botBonusLabel.get()) label->text = WholeNumberText(data.botBonus);
    if (engine::ui::Text* label = m_nameLabel.get()) label->text = data.name;
}

}  // namespace game
