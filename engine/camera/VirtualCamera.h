#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// One camera placement of the scene: where a view would stand (the follow
// target plus a body offset, eased by damping) and what it looks at. The
// camera brain on the real camera shows the live one: the highest priority.
// A virtual camera moves its own transform to its placement, so its world
// position is the view it offers.
class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vector3 FollowOffset{0, 19, -15};  // from the follow target, before Yaw
    float Yaw = 0.f;                   // degrees about world up applied to the offset (player turns)
    float LookAhead = 0.f;             // units along the follow target's flat facing
    float Damping = 0.2f;              // seconds for the body to close ~63% of a gap; 0 = rigid
    // The body is moved on the fixed step by a component beside it (StepBody),
    // not by the frame's update, which then only aims (Damping unused).
    bool BodyOnFixedStep = false;

    void OnEnable() override;
    void OnDisable() override;

    // Moves the placement one frame of `deltaTime` toward where it should be.
    // The first update after enabling (or after Snap) lands exactly there.
    void UpdateState(float deltaTime);
    void Snap();
    // One fixed step of the body toward `goal`, closing `factor` of the gap;
    // the first after enabling (or after Snap) lands on it.
    void StepBody(const Vector3& goal, float factor);

    Vector3 statePosition() const { return m_position; }
    Quaternion stateRotation() const { return m_rotation; }
    // Where the body aims to be this frame, without damping.
    Vector3 DesiredPosition() const;

    // Every enabled virtual camera, in the order they were enabled.
    static const std::vector<VirtualCamera*>& All();

private:
    Vector3 Shift() const;

    Vector3 m_position{0};
    Quaternion m_rotation{1, 0, 0, 0};
    bool m_snapped = false;
    bool m_bodyPlaced = false;  // since the last snap, on the fixed step
};

}  // namespace engine
