/*
 * Passes a click on the tab's button to the store view as a class to show, and switches the tab's
 * look when told whether it is active.
 */
#include "game/progression/EquipableFilterButton.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/EquipableView.h"

namespace game {

void EquipableFilterButton::Awake() {
    m_button = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
    if (engine::ui::Button* button = m_button.get()) {
        // The listener holds a reference instead of a bare this, so a click after the tab is gone
        // finds null and does nothing.
        engine::Ref<EquipableFilterButton> self(this);
        button->onClick.AddListener([self] {
            if (EquipableFilterButton* b = self.get()) b->Click();
        });
    }
}

void EquipableFilterButton::Activate(bool active) {
    if (engine::ui::Text* label = m_label.get()) label->color = active ? m_labelColorActive : m_labelColorDeactive;
    if (engine::ui::Image* background = m_background.get()) background->SetEnabled(active);
}

void EquipableFilterButton::Click() {
    if (EquipableView* view = m_equipableView.get()) view->SetLevel(m_level);
}

}  // namespace game
