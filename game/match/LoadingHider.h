#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Placed in every loaded scene: once the scene has run a physics step, it
// tells the loading manager that the loading screen may go.
class LoadingHider : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Release();
};

}  // namespace game
