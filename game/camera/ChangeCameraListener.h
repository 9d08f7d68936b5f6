#pragma once
#include "engine/core/Component.h"

namespace game {

// Points the follow camera on its own object at whatever the match names as
// the camera target ("CHANGE_CAMERA_TARGET"): the player when spawned, the
// death spot or the killer when the player dies.
class ChangeCameraListener : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnChangeTarget(engine::Transform* target);
};

}  // namespace game
