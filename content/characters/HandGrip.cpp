/*
 * Places the grip at the posed hand first, then the second gun, then the fire point, because the
 * later steps use transforms that hang under the grip and move with it.
 */
#include "content/characters/HandGrip.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/FirePoint.h"

namespace content {

void HandGrip::LateUpdate() {
    if (!engine::Animator::PoseEvaluation()) return;
    engine::Transform* h = hand.get();
    engine::Transform* g = grip.get();
    if (!h || !g) return;
    const engine::Quaternion facing = transform()->rotation();
    g->SetPositionAndRotation(h->position() + facing * gripOffset, facing);
    if (engine::Transform* off = offHand.get(); off && g->childCount() > 0)
        if (engine::Transform* second = g->GetChild(0)->Find("Second")) {
            // Only the z offset is kept, dropping any sideways spacing: local z 0.1 with the
            // default gripOffset puts the gun 0.16 ahead of the off hand.
            engine::Vector3 along(0, 0, second->localPosition().z);
            second->SetPosition(off->position() + facing * (gripOffset + along));
        }
    engine::Transform* shot = firePoint.get();
    if (!shot) return;
    if (auto* muzzle = g->gameObject()->GetComponentInChildren<TopDownShooter::FirePoint>())
        shot->SetPosition(muzzle->transform()->position());
}

}  // namespace content
