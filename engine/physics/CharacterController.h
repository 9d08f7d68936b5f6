#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

// An upright capsule moved by Move(displacement): it sweeps through the world,
// slides along what it hits, climbs steps up to `stepOffset`, stays on the
// ground when walking down, and does not climb slopes steeper than
// `slopeLimit`. It is not a rigid body; other bodies collide with it as with a
// moving obstacle. A disabled controller neither moves nor collides, and its
// transform can be set directly.
class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (per second) over the frame time with gravity; returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return HasFlag(m_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return m_flags; }
    // Displacement of the last move divided by its frame time.
    const Vector3& velocity() const { return m_velocity; }

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    float slopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees) { m_slopeLimit = Clamp(degrees, 0.f, 90.f); }
    float stepOffset() const { return m_stepOffset; }
    void SetStepOffset(float offset) { m_stepOffset = offset < 0.f ? 0.f : offset; }
    float skinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float width) { m_skinWidth = width < 0.0001f ? 0.0001f : width; }
    float minMoveDistance() const { return m_minMoveDistance; }
    void SetMinMoveDistance(float distance) { m_minMoveDistance = distance < 0.f ? 0.f : distance; }

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    Bounds LocalBounds() const override;
    bool followsRotation() const override { return false; }

private:
    friend class PhysicsWorld;
    struct Hit;
    struct MoveState;
    // Moves reuse their working lists; a move started from a callback of another takes its own.
    static std::unique_ptr<MoveState> TakeMoveState();
    static void ReturnMoveState(std::unique_ptr<MoveState> state);
    void TellHits(MoveState& state);
    CollisionFlags MoveInternal(const Vector3& motion, bool allowStep, MoveState& state);
    void GatherCandidates(const Vector3& center, const Vector3& motion, MoveState& state);
    bool Sweep(const Vector3& from, const Vector3& to, Hit& hit, MoveState& state);
    void Depenetrate(Vector3& position, const Vector3& motion, MoveState& state);
    void NoteTriggers(MoveState& state);
    Vector3 ShapeCenter() const;
    float ScaledRadius() const;
    float ScaledHeight() const;
    bool Walkable(const Vector3& normal) const;
    bool ValidStep(const Hit& landing, const Vector3& horizontal, float feet) const;

    float m_radius = 0.5f;
    float m_height = 2.f;
    float m_slopeLimit = 45.f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;
    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity{0};
    // Triggers the capsule swept through since the last contact delivery.
    std::vector<Ref<Collider>> m_touchedTriggers;
};

}  // namespace engine
