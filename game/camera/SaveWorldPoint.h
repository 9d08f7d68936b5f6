#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps its object at the world place and rotation it had before its first
// frame while the parent moves (a marker that stays behind).
class SaveWorldPoint : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 m_startWorldPosition{0};
    engine::Quaternion m_startWorldRotation{1, 0, 0, 0};
    engine::Transform* m_transform = nullptr;
};

}  // namespace game
