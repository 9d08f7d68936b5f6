#pragma once
#include "engine/core/Object.h"
#include "game/camera/ChangeCameraListener.h"

namespace game {

class TTT;

// A rail camera: the virtual camera on this object follows a rail anchor
// (`anchor`) and looks at the match's camera target, which the anchor tracks.
class RailCameraListener : public ChangeCameraListener {
public:
    engine::Ref<TTT> anchor;

    void ChangeCameraTarget(engine::Transform* target) override;
};

}  // namespace game
