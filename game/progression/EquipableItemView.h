#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ExperienceType.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
class TweenAnimation;
}  // namespace engine::ui

namespace game {

class DatabaseManager;
class EquipableItemBackground;
class IEquipable;
class ItemType;

// One card of a store screen. Unlocked: icon, name and stats, a tap equips.
// Locked: a lock and "?" for every stat; a tap unlocks with one free stat
// point of the card's experience type once the player's level of that type
// reaches the item's level (the card pulses while that is possible), then equips.
class EquipableItemView : public engine::Component {
public:
    struct DataLabelStruct {
        engine::Ref<engine::ui::Text> Label;
        engine::Ref<engine::ui::Slider> Slider;
    };
    engine::Ref<engine::ui::Button> m_equipButton;
    IEquipable* ItemData = nullptr;
    game::ItemType* ItemType = nullptr;
    engine::Ref<engine::ui::Image> m_icon;
    engine::Ref<engine::ui::Text> m_nameLabel;
    engine::Ref<engine::ui::Text> m_levelLabel;  // "Lv 6"; shown on both faces so a locked card says what it needs
    std::vector<DataLabelStruct> m_dataLabels;
    engine::Ref<engine::GameObject> m_lockPanel;
    engine::Ref<engine::ui::TweenAnimation> m_tweenAnimation;
    ExperienceType m_experienceType = ExperienceType::None;

    bool isActive() const { return m_isActive; }
    void SetItemData(IEquipable* itemData, int itemIndex, int row, int column, game::ItemType* itemType,
                     bool isActivated);
    bool CanUnlock();
    void Click();
    // Equips the item; false when the change waits for the store's main view (another kind of weapon).
    bool Equip();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<EquipableItemBackground> m_equipableItemBackground;
    engine::Ref<DatabaseManager> m_databaseManager;
    bool m_isActive = false;
    int m_clickListener = 0;
};

}  // namespace game
