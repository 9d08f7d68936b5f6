#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider;
}

namespace game {

class CameraTriggerManager;

// The four upright faces of a camera zone's box, worked out once when the
// zone is created (moving the zone later does not move them). Seen from
// above: top is the +z face, bottom -z, left -x, right +x.
class CameraZoneFaces : public engine::Component {
public:
    engine::Vector3 bottomPoint{0}, topPoint{0}, leftPoint{0}, rightPoint{0};
    engine::Vector3 bottomNormal{0}, topNormal{0}, leftNormal{0}, rightNormal{0};
    engine::Plane bottomPlane, topPlane, leftPlane, rightPlane;

    void Awake() override { ComputeFaces(); }
    // Makes the own box a trigger and derives the faces from its world bounds.
    void ComputeFaces();

    // The face (0 top, 1 bottom, 2 left, 3 right) a character came in through,
    // judged along where it faces: `closest` is the point of its bounds nearest
    // the zone, `position` and `forward` its transform's.
    int EntryFace(const engine::Vector3& closest, const engine::Vector3& position,
                  const engine::Vector3& forward) const;

protected:
    engine::BoxCollider* collider();
    CameraTriggerManager* cameraManager();

    engine::Ref<CameraTriggerManager> m_cameraManager;
    engine::Ref<engine::BoxCollider> m_collider;
};

}  // namespace game
