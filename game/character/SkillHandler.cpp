#include "game/character/SkillHandler.h"

#include "engine/core/Engine.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void SkillHandler::OnTriggerEnter(engine::Collider& other) {
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    ApplySkill(*character);
    engine::Transform* self = transform();
    if (const engine::Prefab* effect = Effect.get()) engine::Instantiate(*effect, self->position(), self->rotation());
    if (DestroyIfActive) engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
