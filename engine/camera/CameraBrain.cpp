/*
 * Picks one virtual camera each frame and writes its pose, or a mix of the previous picture and
 * that pose, to the rig transform. ManualUpdate first lets the enabled cameras compute their
 * state, then ChooseLive selects one, and a change of choice restarts the timer that BlendWeight
 * reads. The last shown pose is kept between frames as the start of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

VirtualCamera* CameraBrain::ActiveVirtualCamera() const { return m_live.get(); }

float CameraBrain::BlendWeight() const {
    if (!IsBlending()) return 1.f;
    const float t = Clamp01(m_blendElapsed / m_blendDuration);
    // A quarter of the way through, t = 0.25 gives 0.0625 * 2.5 = 0.156.
    return t * t * (3.f - 2.f * t);  // eases in and out
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* current = m_live.get();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* cam : VirtualCamera::All()) {
        if (!cam->isActiveAndEnabled()) continue;
        // Strictly greater, so among equal priorities the camera enabled first wins.
        if (!best || cam->Priority > best->Priority) best = cam;
    }
    if (current && best && current->isActiveAndEnabled() && current->Priority == best->Priority) return current;
    return best;
}

void CameraBrain::LateUpdate() { ManualUpdate(Time::deltaTime()); }

void CameraBrain::ManualUpdate(float deltaTime) {
    // Standby cameras keep tracking too, so a blend ends where the new one already is.
    for (VirtualCamera* cam : VirtualCamera::All())
        if (cam->isActiveAndEnabled()) cam->UpdateState(deltaTime);

    VirtualCamera* live = ChooseLive();
    if (live != m_live.get()) {
        ++m_changes;
        if (m_hasShown && DefaultBlendTime > 0.f) {
            // Blend from the picture on screen, which may itself be mid-blend.
            m_fromPosition = m_shownPosition;
            m_fromRotation = m_shownRotation;
            m_blendElapsed = 0.f;
            m_blendDuration = DefaultBlendTime;
        } else {
            m_blendDuration = 0.f;
        }
        m_live = Ref<VirtualCamera>(live);
        if (live)
            Log::Info(
                "camera: " + engine::NameOf(live->gameObject()) +
                (m_blendDuration > 0.f ? " (blend " + std::to_string(m_blendDuration).substr(0, 4) + " s)" : " (cut)"));
    } else if (IsBlending()) {
        // Not advanced on the frame of the change, so a blend's first frame has weight 0 and
        // repeats the picture already shown.
        m_blendElapsed += deltaTime;
    }
    // With no live camera the rig stays put and the shown pose is kept as the start of a later
    // blend.
    if (!live) return;

    const float w = BlendWeight();
    m_shownPosition = LerpUnclamped(m_fromPosition, live->statePosition(), w);
    m_shownRotation = glm::slerp(m_fromRotation, live->stateRotation(), w);
    if (!IsBlending()) {
        m_shownPosition = live->statePosition();
        m_shownRotation = live->stateRotation();
    }
    m_hasShown = true;
    Transform* rig = Rig ? Rig.get() : transform();
    rig->SetPositionAndRotation(m_shownPosition, m_shownRotation);
}

}  // namespace engine
