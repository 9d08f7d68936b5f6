#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Light;
class Material;
}  // namespace engine

namespace game {

// A flickering light: its intensity jumps (or, smooth, drifts) between min
// and max, and the glow beside it follows through the alpha of its tint.
class LightFlashing : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    float time = 0.2f;
    float min = 0.5f;
    float max = 5.f;
    bool useSmooth = false;
    float smoothTime = 10.f;
    engine::Ref<engine::GameObject> mGlow;  // an object with a renderer

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnEnable() override;

    // One jump to a random intensity between min and max.
    void OneLightChange();
    // The glow's alpha for an intensity: 0.5 at min, 1 at max.
    static float GlowAlpha(float intensity, float min, float max);

private:
    void StartRepeating();

    engine::Ref<engine::Light> mLight;
    engine::Material* mMaterial = nullptr;
    engine::Color mColor{0, 0, 0, 0};
    bool m_started = false;
};

}  // namespace game
