#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CameraPathLine;

// A rail camera's anchor: each frame it stands on the rail point nearest to
// its target, `m_height` above it. A virtual camera following the anchor
// and looking at the target slides along a street.
class TTT : public engine::Component {
public:
    struct Placement {
        engine::Vector3 position{0};
        CameraPathLine* line = nullptr;
        float side = 0.f;  // sign of the point's local x when the rail changed, else 0
        float dir = 0.f;   // sign of its local z when the rail changed, else 0
    };

    std::vector<engine::Ref<CameraPathLine>> m_allLine;
    engine::Ref<engine::Transform> m_target;
    float m_offset = -20.f;
    float m_height = 13.f;
    engine::Ref<CameraPathLine> m_currentLine;
    engine::Ref<CameraPathLine> m_currentLine2;
    engine::Vector3 m_targetPosition{0};
    engine::Vector3 m_targetPosition2{0};
    engine::Vector3 m_currentDir{0};
    float m_side = 0.f;
    float m_dir = 0.f;

    void Update() override;
    // The nearest rail point to the target probed `offset` along its facing;
    // on equal distances the later rail of the list wins.
    Placement GetPosition(CameraPathLine* currentLine, float offset);
};

}  // namespace game
