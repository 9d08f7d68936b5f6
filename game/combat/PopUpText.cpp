/*
 * Fills in a label's text and colour; an object without a Text component is left as it is.
 */
#include "game/combat/PopUpText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace TopDownShooter {

void SetPopUpText(engine::GameObject& label, const std::string& text, const engine::Color& color) {
    if (auto* t = label.GetComponent<engine::ui::Text>()) {
        t->text = text;
        t->color = color;
    }
}

}  // namespace TopDownShooter
