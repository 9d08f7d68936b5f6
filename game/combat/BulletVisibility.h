#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace TopDownShooter {

class ShooterController;

// On a launcher model: shows the next projectile resting on the weapon until
// it is fired, and plays the reload sound.
class BulletVisibility : public engine::Component {
public:
    engine::Ref<engine::AudioSource> m_audioSource;  // the reload sound

    void Init(ShooterController* shooter);
    void Start() override;
    void OnDestroy() override;
    void ShowBullet();
    void HideBullet();
    void Reload();

private:
    engine::GameObject* shooterObject() const;
    engine::Ref<ShooterController> m_shooterController;
    engine::Ref<engine::GameObject> m_registeredOn;
    engine::Ref<engine::GameObject> m_currentBullet;
};

}  // namespace TopDownShooter
