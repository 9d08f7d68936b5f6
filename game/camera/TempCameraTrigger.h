#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

// A level author's probe: logs which quarter of the zone (in its own space)
// an object entered.
class TempCameraTrigger : public engine::Component {
public:
    engine::Vector3 m_position{0};

    void OnTriggerEnter(engine::Collider& other) override;
    // "Top Right", "Bottom Right", "Top Left" or "Bottom Left" for a local point.
    static const char* Quarter(const engine::Vector3& local);
};

}  // namespace game
