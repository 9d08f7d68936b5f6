#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A billboard: after every frame its object takes the main camera's rotation,
// so a health bar, a name tag or a damage number reads flat on the screen
// whatever way the view has turned. Put it on the object that carries the
// drawing (its parent may turn freely). It finds the main camera when created
// and again whenever that camera is gone.
class FaceCamera : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Transform* m_transform = nullptr;
    engine::Ref<engine::Transform> m_cameraTransform;
};

}  // namespace game
