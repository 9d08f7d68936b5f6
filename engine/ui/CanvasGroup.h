#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades and switches a whole subtree: alpha multiplies every graphic below,
// interactable=false greys out its widgets, blocksRaycasts=false lets the
// pointer pass through.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
