#pragma once
#include "engine/core/Component.h"

namespace game {

// Put on the root of static level geometry: at its first frame every mesh
// under it is merged into one mesh per material, and the pieces stop
// drawing on their own (their colliders stay). One material ends up on
// this object; several go to "Combined mesh" children.
class CombineChildren : public engine::Component {
public:
    bool generateTriangleStrips = true;

    void Start() override;
};

}  // namespace game
