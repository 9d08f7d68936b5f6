#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/match/RankingData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class DatabaseManager;

// One row of the end-of-match ranking: rank, name and the two bonuses, on a
// background that alternates by rank and marks the player's own row.
class RankingElement : public engine::Component {
public:
    engine::Color m_color_1{0.16f, 0.18f, 0.22f, 0.9f};  // odd ranks
    engine::Color m_color_2{0.22f, 0.24f, 0.29f, 0.9f};  // even ranks
    engine::Color m_playerColor{0.85f, 0.55f, 0.1f, 0.95f};
    engine::Ref<engine::ui::Image> m_bgImage;
    engine::Ref<engine::ui::Text> m_numberLabel;
    engine::Ref<engine::ui::Text> m_nameLabel;
    engine::Ref<engine::ui::Text> m_objectBonusLabel;
    engine::Ref<engine::ui::Text> m_botBonusLabel;

    // `index` is the 1-based rank.
    void InitData(const RankingData& data, int index);

private:
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
