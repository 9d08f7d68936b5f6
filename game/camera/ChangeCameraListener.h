#pragma once
#include "engine/core/Component.h"

namespace game {

// Base of everything that follows what the match names as the camera target
// ("CHANGE_CAMERA_TARGET": the player when spawned, the spot of the player's
// death trailing the killer when the player dies). Registered from creation to
// destruction; this base ignores the target.
class ChangeCameraListener : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    virtual void ChangeCameraTarget(engine::Transform* target);
};

}  // namespace game
