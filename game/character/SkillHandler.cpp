/*
 * Filters trigger entries down to the player's character, lets the subclass change its skills,
 * then shows the effect before the optional removal.
 */
#include "game/character/SkillHandler.h"

#include "engine/core/SceneQueries.h"
#include "game/character/PlayerContact.h"

namespace TopDownShooter {

void SkillHandler::OnTriggerEnter(engine::Collider& other) {
    MovementCharacterController* character = PlayerMovementOf(other);
    if (!character) return;
    ApplySkill(*character);
    ShowEffectAt(Effect, *transform());
    if (DestroyIfActive) engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
