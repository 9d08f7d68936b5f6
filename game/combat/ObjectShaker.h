#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/FlashOnDamageListener.h"

namespace game {
class DatabaseManager;
}

namespace TopDownShooter {

// Jolts the parent of its object for a few frames on each hit, and vibrates.
class ObjectShaker : public FlashOnDamageListener {
public:
    float shake_decay = 0.002f;
    float shake_intensity = 0.01f;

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
