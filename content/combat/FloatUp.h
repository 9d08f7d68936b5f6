#pragma once
#include "engine/core/Component.h"

namespace content {

// A pop-up number drifts upward while it shows.
class FloatUp : public engine::Component {
public:
    // The drift moves only the number; merging hits reads where each was shown, not where it rose to.
    bool PresentationOnly() const override { return true; }
    float speed = 1.5f;
    void Update() override;
};

}  // namespace content
