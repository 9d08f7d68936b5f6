/*
 * Answers the first contact by a player's character: the effect becomes its child, the inversion
 * starts on it, and this object is destroyed.
 */
#include "game/character/InvertControls.h"

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void InvertControls::OnTriggerEnter(engine::Collider& other) {
    if (!_active) return;
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    _active = false;
    engine::Transform* body = character->transform();
    if (const engine::Prefab* effect = Effect.get())
        engine::Instantiate(*effect, body->position(), body->rotation(), body);
    // The character runs the timer itself, so destroying this object does not end the inversion.
    character->InvertPlayerControls(InvertControlTime);
    engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
