#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

// Ammunition lying in the level: goes into the pocket of its kind.
class Bullets : public engine::Component {
public:
    int BulletId = 0;
    int BulletAmount = 0;
    engine::Ref<engine::Prefab> TakenEffect;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    bool _isTaken = false;
};

}  // namespace TopDownShooter
