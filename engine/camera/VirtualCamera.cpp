/*
 * Works out where a camera stands and looks from its follow and look-at targets, and writes that
 * to its own transform. Enabling adds it to a shared list and clears the placement flags, so the
 * next placement jumps to the goal and later ones ease towards it. Either UpdateState or StepBody
 * eases the body, while the aim is worked out in UpdateState.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Registry(); }

void VirtualCamera::OnEnable() {
    Registry().push_back(this);
    Snap();
}

void VirtualCamera::Snap() {
    m_snapped = false;
    m_bodyPlaced = false;
}

void VirtualCamera::StepBody(const Vector3& goal, float factor) {
    m_position = m_bodyPlaced ? LerpUnclamped(m_position, goal, factor) : goal;
    m_bodyPlaced = true;
}

void VirtualCamera::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The look-ahead moves body and aim together, so the angle of view stays.
Vector3 VirtualCamera::Shift() const {
    Transform* follow = Follow.get();
    if (!follow || LookAhead == 0.f) return Vector3(0);
    Vector3 flat = follow->forward();
    flat.y = 0;
    return Normalized(flat) * LookAhead;
}

Vector3 VirtualCamera::DesiredPosition() const {
    Transform* follow = Follow.get();
    if (!follow) return transform()->position();
    return follow->position() + AngleAxis(Yaw, Vec3::up) * FollowOffset + Shift();
}

void VirtualCamera::UpdateState(float deltaTime) {
    const Vector3 goal = DesiredPosition();
    if (BodyOnFixedStep) {
        if (!m_bodyPlaced) StepBody(goal, 1.f);  // no step yet: stand where the steps will start
    } else if (!m_snapped || Damping <= 0.f) {
        m_position = goal;
    } else {
        // Exponential easing makes the result independent of how time is split when the goal is
        // still: with Damping 0.2, one step of 0.2 s leaves 37% of the gap, and two of 0.1 s leave
        // 61% of 61%, again 37%.
        const float t = 1.f - std::exp(-std::max(deltaTime, 0.f) / Damping);
        m_position = LerpUnclamped(m_position, goal, t);
    }
    if (Transform* look = LookAt.get()) {
        const Vector3 aim = look->position() + Shift() - m_position;
        // An aim of almost no length gives no usable direction, so the last rotation stays.
        m_rotation = SqrMagnitude(aim) > 1e-8f ? LookRotation(aim) : m_rotation;
    } else {
        m_rotation = transform()->rotation();
    }
    m_snapped = true;
    transform()->SetPositionAndRotation(m_position, m_rotation);
}

}  // namespace engine
