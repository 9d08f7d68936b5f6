#pragma once
#include "engine/core/Component.h"

namespace content {

// A pop-up number drifts upward while it shows.
class FloatUp : public engine::Component {
public:
    float speed = 1.5f;
    void Update() override;
};

}  // namespace content
