/*
 * Folds hover, press and interactability into one tint on the target graphic. Pointer events set
 * two flags, and ApplyTint() derives the colour from them after an event and again every frame,
 * which picks up changes to `interactable` or a canvas group that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            // Reached only after this group's own flag has passed; groups further up no longer
            // count.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_inside = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_inside = false;
    ApplyTint();
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    m_down = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability isn't checked here, so a widget switched off while pressed still clears
    // m_down.
    if (e.button != InputButton::Left) return;
    m_down = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_inside = m_down = false;
    if (targetGraphic) targetGraphic->tint = Color::white();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    // The order sets the priority: disabled hides pressed, and pressed hides hover.
    if (!IsInteractable()) targetGraphic->tint = colors.disabledColor;
    else if (m_down) targetGraphic->tint = colors.pressedColor;
    else if (m_inside) targetGraphic->tint = colors.highlightedColor;
    else targetGraphic->tint = colors.normalColor;
}

}  // namespace engine::ui
