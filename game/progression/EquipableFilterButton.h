/*
 * Ties a UI button to one item class: Click hands m_level to the view, and Activate sets the label
 * colour and shows or hides the background.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ItemClass.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class EquipableView;

// A class tab of a store screen: a click shows that class.
class EquipableFilterButton : public engine::Component {
public:
    // May be left empty, like the image and label below; each is tested before use.
    engine::Ref<EquipableView> m_equipableView;
    ItemClass m_level = ItemClass::Super;
    engine::Ref<engine::ui::Image> m_background;
    engine::Ref<engine::ui::Text> m_label;
    engine::Color m_labelColorActive = engine::Color::white();
    engine::Color m_labelColorDeactive{0.6f, 0.62f, 0.68f, 1.f};

    void Activate(bool active);
    ItemClass GetLevel() const { return m_level; }
    void Click();

    void Awake() override;

private:
    // Filled by Awake from the same object.
    engine::Ref<engine::ui::Button> m_button;
};

}  // namespace game
