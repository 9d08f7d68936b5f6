#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

// Colours of a widget's states, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the interactive widgets: tracks hover and press and tints the
// target graphic to show them; a widget that is not interactable (or sits in
// a canvas group that is not) ignores the pointer.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // usually the widget's own background image
    ColorBlock colors;

    bool IsInteractable() const;
    bool isPointerInside() const { return m_inside; }
    bool isPointerDown() const { return m_down; }

    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();
    bool m_inside = false;
    bool m_down = false;
};

}  // namespace engine::ui
