/*
 * Picks one velocity index in Awake and moves by that velocity times the frame time in Update; an
 * empty list fails the index check and leaves the object still.
 */
#include "game/character/MoveObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TopDownShooter {

void MoveObject::Awake() { _randomPosition = engine::Random::Range(0, static_cast<int>(MovementDirection.size())); }

void MoveObject::Update() {
    if (_randomPosition < 0 || _randomPosition >= static_cast<int>(MovementDirection.size())) return;
    transform()->Translate(MovementDirection[static_cast<size_t>(_randomPosition)] * engine::Time::deltaTime());
}

}  // namespace TopDownShooter
