#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastTargetFlag.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Something drawn in a rectangle of the UI: an image or a text. raycastTarget
// makes it catch the pointer. `tint` is the widget state colour (pressed,
// disabled...) that selectables apply on top of the colour game code sets.
class Graphic : public Component {
public:
    Color color = Color::white();
    RaycastTargetFlag raycastTarget = true;
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Enabled graphics on active objects, so the pointer's hit test looks at
    // those instead of every graphic of the runtime (most of a match's sit on
    // inactive pop-ups and bars). Unordered.
    static const std::vector<Graphic*>& enabledGraphics();
    // Changes whenever a graphic enters or leaves that list, or any graphic's
    // raycastTarget changes: while it reads the same, so do the raycast targets.
    static uint64_t targetsVersion();

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t m_enabledIndex = -1;  // slot in enabledGraphics()
};

}  // namespace engine::ui
