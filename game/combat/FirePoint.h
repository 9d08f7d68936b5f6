#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TopDownShooter {

class ShooterController;

// At a weapon model's muzzle: keeps the shooter's muzzle point on the model,
// as the model sits at the shooter's authored weapon place (what the picture
// does with the weapon, such as holding it in a posed hand, moves no shot).
class FirePoint : public engine::Component {
public:
    void Awake() override { m_transform = transform(); }
    void LateUpdate() override;

private:
    engine::Ref<ShooterController> m_shooterController;
    bool m_lookedUp = false;
    engine::Transform* m_transform = nullptr;
};

}  // namespace TopDownShooter
