/*
 * Holds a walker's settings and wishes, and passes them to the NavMeshWorld that owns the crowd.
 * m_world is set only while the agent is registered, and m_crowdIndex is -1 while it has no place
 * in the crowd, so the methods test both before they touch Detour. The world writes the private
 * state back: the snapped destination, the path flag and the transform stamp.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavMeshAgent::NavMeshAgent() = default;

// The world lists agents by raw pointer, so one still registered has to leave that list here. A
// world destroyed first sets m_world to null, and then nothing is left to undo.
NavMeshAgent::~NavMeshAgent() {
    if (m_world) m_world->Unregister(this);
}

void NavMeshAgent::OnEnable() { NavMeshWorld::Get().Register(this); }

void NavMeshAgent::OnDisable() {
    if (m_world) m_world->Unregister(this);
    m_hasPath = false;
}

// The wish is stored before the request, so it survives a failure: with no mesh yet this returns
// false, and a later Build asks for the target again. On success m_destination holds the nearest
// mesh point, not the point passed in.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    m_destination = target;
    m_hasDestination = true;
    if (!m_world || !m_world->RequestTarget(this)) {
        m_hasPath = false;
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    m_hasDestination = false;
    m_hasPath = false;
    m_heldByStoppingDistance = false;
    if (m_world && m_world->crowd() && m_crowdIndex >= 0) m_world->crowd()->resetMoveTarget(m_crowdIndex);
}

float NavMeshAgent::remainingDistance() const {
    if (!m_hasPath || !m_world || !m_world->crowd() || m_crowdIndex < 0) return 0.f;
    const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex);
    if (!ag || !ag->active) return 0.f;
    // Through the corners the crowd steers by; the last one is the destination when the path ends there.
    Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    float sum = 0.f;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        sum += Distance(at, c);
        at = c;
    }
    // The crowd keeps only the next few corners. If the last is not flagged as the path's end, the
    // rest counts as a straight line. From (0,0,0) by (3,0,0) to (3,0,4) is 7; with the
    // destination at (3,0,10) and no end flag it is 7 + 6 = 13. The zero test also keeps the index
    // from becoming -1.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        sum += Distance(at, m_destination);
    return sum;
}

Vector3 NavMeshAgent::velocity() const {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return Vector3(0);
    const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex);
    return ag ? Vector3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vector3(0);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return Vector3(0);
    const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex);
    return ag ? Vector3(ag->dvel[0], ag->dvel[1], ag->dvel[2]) : Vector3(0);
}

// Writes the actual, the avoidance-adjusted and the desired velocity together, so velocity() and
// desiredVelocity() agree at once.
void NavMeshAgent::SetVelocity(const Vector3& v) {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return;
    dtCrowdAgent* ag = m_world->crowd()->getEditableAgent(m_crowdIndex);
    if (!ag) return;
    for (float* dst : {ag->vel, ag->nvel, ag->dvel}) {
        dst[0] = v.x;
        dst[1] = v.y;
        dst[2] = v.z;
    }
}

// Stopping replaces the crowd's target with a zero velocity but keeps the destination, so going on
// means requesting it anew. Without a crowd slot only the flag changes, and RequestTarget honours
// it later.
void NavMeshAgent::SetIsStopped(bool stopped) {
    if (m_isStopped == stopped) return;
    m_isStopped = stopped;
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return;
    if (stopped) {
        float zero[3] = {0, 0, 0};
        m_world->crowd()->requestMoveVelocity(m_crowdIndex, zero);
    } else if (m_hasDestination) {
        m_world->RequestTarget(this);
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform()->SetPosition(position);
    // Recorded before Place, so that the next frame does not take this move for one made by other
    // code, even when Place fails.
    m_stamp = transform()->changeStamp();
    m_placedAt = transform()->position();
    if (!m_world || !m_world->Place(this, position)) return false;
    if (m_hasDestination) m_world->RequestTarget(this);
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return false;
    const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex);
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    // The crowd's own position is the better start where there is one: with updatePosition off the
    // transform may stand elsewhere.
    Vector3 from = transform()->position();
    if (m_world && m_world->crowd() && m_crowdIndex >= 0)
        if (const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex))
            from = Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
    return NavMeshWorld::Get().CalculatePath(from, target, m_areaMask, path);
}

// Starts from the crowd's present parameters so that flags, filter and avoidance set stay as
// CrowdParams chose them. A negative maxSpeed means m_speed; CapSpeedsForBraking passes a lower
// one. Radius 0.5 with the default tuning looks 6 m around and 15 m along the path.
void NavMeshAgent::PushParams(float maxSpeed) {
    if (!m_world || !m_world->crowd() || m_crowdIndex < 0) return;
    const dtCrowdAgent* ag = m_world->crowd()->getAgent(m_crowdIndex);
    if (!ag) return;
    dtCrowdAgentParams p = ag->params;
    p.radius = m_radius;
    p.height = m_height;
    p.maxAcceleration = m_acceleration;
    p.maxSpeed = maxSpeed >= 0.f ? maxSpeed : m_speed;
    const NavMeshTuning& tune = m_world->settings().tuning;
    p.collisionQueryRange = m_radius * tune.collisionQueryRadii;
    p.pathOptimizationRange = m_radius * tune.pathOptimizationRadii;
    m_world->crowd()->updateAgentParameters(m_crowdIndex, &p);
}

void NavMeshAgent::SetSpeed(float speed) {
    m_speed = speed < 0.f ? 0.f : speed;
    PushParams();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    m_acceleration = acceleration < 0.f ? 0.f : acceleration;
    PushParams();
}
void NavMeshAgent::SetRadius(float radius) {
    m_radius = radius < 0.01f ? 0.01f : radius;
    PushParams();
}
void NavMeshAgent::SetHeight(float height) {
    m_height = height < 0.01f ? 0.01f : height;
    PushParams();
}

}  // namespace engine
