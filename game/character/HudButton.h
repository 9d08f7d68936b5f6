#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace TopDownShooter {

// A touch button of the HUD that reports the moment a finger goes down on it
// and the moment it lifts: jump, dash and slow fall act on the press, the
// jetpack is held between press and release.
class HudButton : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
public:
    engine::ui::UIEvent<> onPress;
    engine::ui::UIEvent<> onRelease;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // A button hidden or switched off while held lets go.
    void OnDisable() override;

private:
    bool m_held = false;
};

}  // namespace TopDownShooter
