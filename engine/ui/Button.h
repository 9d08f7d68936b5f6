#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// Calls onClick when pressed and released over it with the left button or a finger.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // Acts as if clicked (keyboard shortcuts, tests).
    void Press();
};

}  // namespace engine::ui
