#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace TopDownShooter {

// A simple breakable: every solid contact costs 40 health; at 0 it is swapped for its broken version.
class BreakObject : public engine::Component {
public:
    float health = 100.f;
    engine::Ref<engine::Prefab> destroyed_ob;

    void OnCollisionEnter(const engine::Collision& collision) override;
    bool ReceiveMessage(const std::string& message, const std::any* argument) override;
    void GetBulletDamage(float damage);
};

}  // namespace TopDownShooter
