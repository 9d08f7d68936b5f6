#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Camera;
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

namespace TopDownShooter {

// The effects preview: spawns the selected effect template, steps through the
// list and the preview cameras, and zooms, all from the keyboard.
class SpawnExplosionScript : public engine::Component {
public:
    float shakeAmount = 0.2f;
    float shakeDuration = 0.3f;
    bool cameraShake = false;
    engine::Ref<engine::ui::Text> effectName;
    engine::Ref<engine::GameObject> cameras;
    std::vector<engine::Ref<engine::Prefab>> VFXs;

    void Start() override;
    void Update() override;

    void SpawnVFX();
    void Next();
    void Previous();
    void SwitchCamera();
    void CameraShake() { cameraShake = !cameraShake; }
    void ZoomIn();
    void ZoomOut();
    static engine::ParticleSystem* GetFirstPS(engine::GameObject& vfx);

    int selected() const { return count; }
    const std::vector<engine::Ref<engine::Camera>>& cameraList() const { return camerasList; }

private:
    void ShowName();
    int count = 0;
    engine::Ref<engine::Prefab> effectToSpawn;
    std::vector<engine::Ref<engine::Camera>> camerasList;
    engine::Ref<engine::Camera> singleCamera;
};

}  // namespace TopDownShooter
