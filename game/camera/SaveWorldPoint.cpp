/*
 * Records the world pose once in Start and writes it back in each LateUpdate, after movement made
 * in Update.
 */
#include "game/camera/SaveWorldPoint.h"

#include "engine/core/Transform.h"

namespace game {

void SaveWorldPoint::Start() {
    m_transform = transform();
    m_startWorldPosition = m_transform->position();
    m_startWorldRotation = m_transform->rotation();
}

void SaveWorldPoint::LateUpdate() { m_transform->SetPositionAndRotation(m_startWorldPosition, m_startWorldRotation); }

}  // namespace game
