#pragma once
#include "engine/core/Component.h"

namespace content {

// The preview stages are opened from the command line and have no menu to go
// back to: Escape closes the program.
class QuitOnEscape : public engine::Component {
public:
    void Update() override;
};

}  // namespace content
