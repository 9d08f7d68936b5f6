#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/camera/ChangeCameraListener.h"

namespace TopDownShooter {
class Health;
}

namespace engine {
class GameObject;
}

namespace game {

// On the real camera beside the two shakers: an explosion within reach of the
// followed character turns the view (CameraShakeScript, stronger the closer
// it is); a hit taken by the player ("SPAWN_PLAYER" names them) bumps it
// (CameraShakeSimpleScript).
class CameraShakeOnDanger : public ChangeCameraListener {
public:
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::Transform> Target;
    float explosionReach = 8.f;     // beyond the blast radius
    float explosionDegrees = 1.6f;  // at the centre of the blast
    float explosionLength = 0.35f;
    float hitAmount = 0.12f;
    float hitLength = 0.04f;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeCameraTarget(engine::Transform* target) override;
    void OnExplosion(engine::Vector3 position, float radius);
    void OnPlayerHit(int damage);
    // The player's health, found when the player is spawned.
    void OnSpawnPlayer(engine::GameObject* player);

private:
    void Unsubscribe();
    engine::Ref<TopDownShooter::Health> m_playerHealth;
};

}  // namespace game
