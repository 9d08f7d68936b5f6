/*
 * Copies this transform's world pose to the shooter's BulletPoint in every late update, so the
 * point follows the model.
 */
#include "game/combat/FirePoint.h"

#include "engine/core/Engine.h"
#include "game/combat/ShooterController.h"

namespace TopDownShooter {

void FirePoint::LateUpdate() {
    if (!m_lookedUp) {
        // Set before the search, so a failed lookup is not repeated every frame.
        m_lookedUp = true;
        m_shooterController = engine::Ref<ShooterController>(
            m_transform->root()->gameObject()->GetComponentInChildren<ShooterController>(true));
    }
    ShooterController* shooter = m_shooterController.get();
    if (!shooter) return;
    if (engine::Transform* point = shooter->BulletPoint.get())
        point->SetPositionAndRotation(m_transform->position(), m_transform->rotation());
}

}  // namespace TopDownShooter
