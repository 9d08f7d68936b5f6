#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace TopDownShooter {

class MovementCharacterController;

// A teleporter: the player's character that steps in loses control at once,
// is moved to TeleportPosition after StartTeleport seconds and gets control
// back TimeToControlPlayer seconds after stepping in. Both timings run on
// the teleporter, so they stop if it is removed.
class Teleport : public engine::Component {
public:
    float StartTeleport = 0.f;
    float TimeToControlPlayer = 0.f;
    engine::Ref<engine::Prefab> TeleportEffect;
    engine::Ref<engine::Transform> TeleportPosition;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Teleporting(engine::Ref<MovementCharacterController> character);
};

}  // namespace TopDownShooter
