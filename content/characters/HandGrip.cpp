#include "content/characters/HandGrip.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace content {

void HandGrip::LateUpdate() {
    if (!engine::Animator::PoseEvaluation()) return;
    engine::Transform* h = hand.get();
    engine::Transform* g = grip.get();
    if (!h || !g) return;
    const engine::Quaternion facing = transform()->rotation();
    g->SetPositionAndRotation(h->position() + facing * gripOffset, facing);
    // The newest model is the last child: a replaced one lingers until the end of the frame.
    if (engine::Transform* off = offHand.get(); off && g->childCount() > 0)
        if (engine::Transform* second = g->GetChild(g->childCount() - 1)->Find("Second")) {
            if (m_second.get() != second) {
                m_second = engine::Ref<engine::Transform>(second);
                m_secondAlong = second->localPosition().z;
            }
            second->SetPosition(off->position() + facing * (gripOffset + engine::Vector3(0, 0, m_secondAlong)));
        }
}

}  // namespace content
