#pragma once
#include "engine/core/Component.h"

namespace content {

// Turns a world-space label or bar to face the main camera every frame, so
// it reads flat on the screen from the top-down view.
class BillboardToCamera : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace content
