/*
 * Keeps an obstacle's box and registers it with the NavMeshWorld while enabled. The setters only
 * mark it dirty; the world's next Update carves it again, so several changes in one frame cost one
 * carve.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    if (m_world) m_world->Unregister(this);
}

void NavMeshObstacle::OnEnable() { NavMeshWorld::Get().Register(this); }

void NavMeshObstacle::OnDisable() {
    if (m_world) m_world->Unregister(this);
}

void NavMeshObstacle::Changed() { m_dirty = true; }

void NavMeshObstacle::SetSize(const Vector3& size) {
    m_size = glm::abs(size);
    Changed();
}

void NavMeshObstacle::SetCenter(const Vector3& center) {
    m_center = center;
    Changed();
}

void NavMeshObstacle::SetCarving(bool carving) {
    if (m_carving == carving) return;
    m_carving = carving;
    Changed();
}

}  // namespace engine
