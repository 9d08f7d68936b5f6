#pragma once
#include "engine/core/Math.h"
#include "game/core/Notification.h"

namespace game {

// Things that happen in the world and may shake the view: explosions say
// where they went off and how far they reach; the camera decides whether
// that is near enough to the character it follows.
class CameraImpulse {
public:
    CameraImpulse() = delete;
    static TopDownShooter::Notification<engine::Vector3, float> onExplosion;
    static void Explosion(const engine::Vector3& position, float radius) { onExplosion.Invoke(position, radius); }
};

}  // namespace game
