#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace TopDownShooter {

// A weapon lying in the level: the player takes it by walking into it, once
// it has been there `ActivateTime` seconds.
class Weapons : public engine::Component {
public:
    int WeaponIndex = 0;
    int WeaponBulletAmount = 0;
    engine::Ref<engine::Prefab> TakenEffect;
    int ActivateTime = 1;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool isTaken() const { return _isTaken; }

private:
    engine::Routine ActivateByTime(int seconds);
    bool _isTaken = false;
};

}  // namespace TopDownShooter
