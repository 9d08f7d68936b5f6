/*
 * Clears linear and angular velocity on disable, so no motion carries over into reuse.
 */
#include "game/combat/PoolBullet.h"

#include "engine/physics/Rigidbody.h"

namespace TopDownShooter {

void PoolBullet::OnDisable() {
    if (engine::Rigidbody* body = m_rigidbody.get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}

}  // namespace TopDownShooter
