#pragma once
#include "engine/core/Component.h"

namespace content {

// Keeps a character's ring on the floor under it while it jumps, flies or
// glides, so the ring shows where it will land.
class FloorMark : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    float lift = 0.01f;  // above the surface found
    void LateUpdate() override;
};

}  // namespace content
