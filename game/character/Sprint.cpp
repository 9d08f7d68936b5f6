#include "game/character/Sprint.h"

#include "engine/core/Engine.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void Sprint::OnTriggerEnter(engine::Collider& other) {
    if (!_active) return;
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    _active = false;
    engine::Transform* self = transform();
    if (const engine::Prefab* effect = Effect.get()) engine::Instantiate(*effect, self->position(), self->rotation());
    character->ChangeSpeedInTime(SpeedPlus, SprintTime);
    engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
