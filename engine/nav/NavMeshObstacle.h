#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshWorld;

// A box that carves a hole in the navigation mesh while it is enabled (its
// footprint grown by the agent radius), so agents path around it. A moved
// obstacle carves again once it has moved more than `moveThreshold`.
class NavMeshObstacle : public Component {
public:
    ~NavMeshObstacle() override;

    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    bool carving() const { return m_carving; }
    void SetCarving(bool carving);
    float moveThreshold = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    void Changed();

    Vector3 m_size{1};
    Vector3 m_center{0};
    bool m_carving = true;

    NavMeshWorld* m_world = nullptr;
    unsigned int m_ref = 0;  // Detour tile-cache obstacle
    Vector3 m_carvedAt{0};
    Quaternion m_carvedRotation{1, 0, 0, 0};
    bool m_dirty = true;
};

}  // namespace engine
