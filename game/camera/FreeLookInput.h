#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A screen area that turns the follow camera by dragging a finger: it
// becomes the cameras' axis reader, answering "Mouse X" and "Mouse Y" with
// the drag while the finger is down; every other axis is the input's own.
class FreeLookInput : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    bool m_isPointerDown = false;
    engine::Vector2 m_delta{0};

    void Start() override;
    void OnDestroy() override;
    float GetAxisCustom(const std::string& axisName) const;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    bool m_installed = false;
};

}  // namespace game
