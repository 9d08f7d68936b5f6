#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace TopDownShooter {

class ShooterController;

// A weapon lying in the level: the player takes it by walking onto it, once
// it has been there `ActivateTime` seconds. One still standing on it when
// that time ends takes it then. A refused character (slots full, weapon
// already carried) is not asked again until it steps off and back on, and
// the character that dropped it must step off it first.
class Weapons : public engine::Component {
public:
    int WeaponIndex = 0;
    int WeaponBulletAmount = 0;
    engine::Ref<engine::Prefab> TakenEffect;
    int ActivateTime = 1;
    engine::Ref<ShooterController> droppedBy;  // set by the shooter that dropped it

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool isTaken() const { return _isTaken; }

private:
    engine::Routine ActivateByTime(int seconds);
    void TryTake(ShooterController& shooter);
    bool WasRefused(const ShooterController* shooter) const;
    bool _isTaken = false;
    std::vector<engine::Ref<ShooterController>> m_refused;  // asked since they stepped on, and refused
};

}  // namespace TopDownShooter
