#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera and shows the live virtual camera (the highest
// priority; a tie keeps the one already live, else the first enabled). When
// the live camera changes it blends from what was shown over the default
// blend time read at the moment of the change (0 cuts). It places `Rig`
// (its own transform when unset): put the camera under a rig when something
// else on it (a shaker) moves the camera's local pose.
class CameraBrain : public Component {
public:
    float DefaultBlendTime = 2.f;  // seconds
    Ref<Transform> Rig;

    void LateUpdate() override;
    // The same as a frame's LateUpdate with an explicit time step.
    void ManualUpdate(float deltaTime);

    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const { return m_blendDuration > 0.f && m_blendElapsed < m_blendDuration; }
    // 0 at the start of a blend, 1 once the live camera is shown alone.
    float BlendWeight() const;
    // Counts changes of the live camera (cuts and blends alike).
    int liveChanges() const { return m_changes; }

private:
    VirtualCamera* ChooseLive() const;

    Ref<VirtualCamera> m_live;
    Vector3 m_fromPosition{0};
    Quaternion m_fromRotation{1, 0, 0, 0};
    Vector3 m_shownPosition{0};
    Quaternion m_shownRotation{1, 0, 0, 0};
    bool m_hasShown = false;
    float m_blendElapsed = 0.f;
    float m_blendDuration = 0.f;
    int m_changes = 0;
};

}  // namespace engine
