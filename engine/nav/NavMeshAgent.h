#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshWorld;

// A walker on the navigation mesh, steered by Detour's crowd (paths, turns,
// avoidance of the other agents). The crowd moves it each frame after Update,
// and its transform follows; a transform moved by code warps it there.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return m_destination; }
    bool hasPath() const { return m_hasPath; }
    // Along the current path to the destination (0 when there is none).
    float remainingDistance() const;
    void ResetPath();

    Vector3 velocity() const;
    // Sets the current velocity (zero stops the agent on the spot).
    void SetVelocity(const Vector3& velocity);
    Vector3 desiredVelocity() const;
    bool isStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const;
    // True only when a complete path to the target exists; `path` gets the corners either way.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    float speed() const { return m_speed; }
    void SetSpeed(float speed);
    float acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return m_angularSpeed; }  // degrees per second
    void SetAngularSpeed(float degrees) { m_angularSpeed = degrees; }
    float stoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance < 0.f ? 0.f : distance; }
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    uint32_t areaMask() const { return m_areaMask; }
    void SetAreaMask(uint32_t mask) { m_areaMask = mask; }
    // Slows down in time to stop at the destination.
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    void PushParams(float maxSpeed = -1.f);

    float m_speed = 3.5f;
    float m_acceleration = 8.f;
    float m_angularSpeed = 120.f;
    float m_stoppingDistance = 0.f;
    float m_radius = 0.5f;
    float m_height = 2.f;
    uint32_t m_areaMask = 0xFFFFFFFFu;
    Vector3 m_destination{0};
    bool m_hasDestination = false;
    bool m_hasPath = false;
    bool m_isStopped = false;
    bool m_heldByStoppingDistance = false;

    NavMeshWorld* m_world = nullptr;
    int m_crowdIndex = -1;
    // The transform's change stamp and position when the crowd last moved it:
    // a newer stamp with the same position is a turn, not a warp.
    uint64_t m_stamp = ~0ull;
    Vector3 m_placedAt{0};
    // The last destination asked for and its nearest point on the mesh, while the
    // mesh has not changed: a bot asks for the same spot frame after frame.
    Vector3 m_snappedFrom{0};
    Vector3 m_snappedTo{0};
    unsigned int m_snappedRef = 0;
    uint32_t m_snappedMask = 0;
    uint64_t m_snappedMesh = 0;
};

}  // namespace engine
