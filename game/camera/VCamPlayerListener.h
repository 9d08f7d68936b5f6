#pragma once
#include "engine/core/Object.h"
#include "game/camera/ChangeCameraListener.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Points the virtual camera on its own object (follow and look-at) at the
// match's camera target.
class VCamPlayerListener : public ChangeCameraListener {
public:
    void ChangeCameraTarget(engine::Transform* target) override;

private:
    engine::Ref<engine::VirtualCamera> _cam;
};

}  // namespace game
