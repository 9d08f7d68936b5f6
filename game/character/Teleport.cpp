/*
 * On entry starts two coroutines that run side by side: one holds the player's control, the other
 * waits and then moves the body. With StartTeleport 1 and TimeToControlPlayer 3, the move comes at
 * 1 s and control returns at 3 s.
 */
#include "game/character/Teleport.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void Teleport::OnTriggerEnter(engine::Collider& other) {
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    StartCoroutine(character->DeactivatePlayerControlByTime(TimeToControlPlayer));
    StartCoroutine(Teleporting(engine::Ref<MovementCharacterController>(character)));
}

engine::Routine Teleport::Teleporting(engine::Ref<MovementCharacterController> character) {
    co_await engine::WaitForSeconds{StartTeleport};
    // Resolved only after the wait, as the character may be destroyed meanwhile.
    MovementCharacterController* c = character.get();
    if (!c) co_return;
    engine::Transform* body = c->transform();
    // Spawned before the move, so the effect marks the departure point.
    if (const engine::Prefab* effect = TeleportEffect.get())
        engine::Instantiate(*effect, body->position(), body->rotation());
    if (engine::Transform* destination = TeleportPosition.get()) body->SetPosition(destination->position());
}

}  // namespace TopDownShooter
