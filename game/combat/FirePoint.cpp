#include "game/combat/FirePoint.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "game/combat/ShooterController.h"

namespace TopDownShooter {

void FirePoint::LateUpdate() {
    if (!m_lookedUp) {
        m_lookedUp = true;
        m_shooterController = engine::Ref<ShooterController>(
            engine::GetComponentInChildren<ShooterController>(m_transform->root()->gameObject(), true));
    }
    ShooterController* shooter = m_shooterController.get();
    if (!shooter) return;
    engine::Transform* point = shooter->BulletPoint.get();
    if (!point) return;
    engine::Transform* weapon = shooter->WeaponPosition.get();
    engine::Transform* holder = weapon ? weapon->parent() : nullptr;
    if (!holder || !m_transform->IsChildOf(weapon)) {
        point->SetPositionAndRotation(m_transform->position(), m_transform->rotation());
        return;
    }
    // This point's place under the weapon place, from the local poses alone, then the
    // weapon place at rest: the same bits whether or not a hand moved the model.
    engine::Vector3 p(0);
    engine::Quaternion q = engine::kIdentity;
    for (engine::Transform* t = m_transform; t && t != weapon; t = t->parent()) {
        p = t->localRotation() * (t->localScale() * p) + t->localPosition();
        q = t->localRotation() * q;
    }
    const engine::Vector3 rest = shooter->weaponRestPosition + shooter->weaponRestRotation * (weapon->localScale() * p);
    point->SetPositionAndRotation(holder->TransformPoint(rest), holder->rotation() * shooter->weaponRestRotation * q);
}

}  // namespace TopDownShooter
