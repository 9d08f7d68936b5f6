#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/FlashOnDamageListener.h"

namespace game {
class DatabaseManager;
}

namespace TopDownShooter {

// Jolts a picture for a few frames on each hit, and vibrates: `shakeTarget`
// when set (a prop's mesh, so its collider stays where the rules put it),
// else the parent of its object.
class ObjectShaker : public FlashOnDamageListener {
public:
    bool PresentationOnly() const override { return true; }
    float shake_decay = 0.002f;
    float shake_intensity = 0.01f;
    engine::Ref<engine::Transform> shakeTarget;

    void Start() override;
    void Update() override;
    void Hit() override;
    void Shake() { temp_shake_intensity = shake_intensity; }
    float strength() const { return temp_shake_intensity; }

private:
    engine::Vector3 originPosition{0};
    engine::Quaternion originRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> m_target;
    float temp_shake_intensity = 0.f;
    engine::Ref<game::DatabaseManager> m_databaseManager;
};

}  // namespace TopDownShooter
